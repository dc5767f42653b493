// The guide screen's class body in the module's order. The methods are
// written with the part they belong to (screen/, actions/, grid/).
#include "../common/parts.hpp"

namespace kiv {

// Assembles the guide screen's Python class from four constants and one built method per listed
// name, with the host's Screen as its base. Each name must match a method registered under the
// same class name with KIV_METHOD, since the pair is what build_method is given.
void define_velmoraZEZidir() {
    static const char *const methods[] = {
        "__init__", "reajusta", "apagar", "MenuOpciones", "record_manager", "MenuBuscar", "inet",
        "cambiaColores", "cambiaVista", "callbackmenu", "KivInfo", "KivInfoLong", "KivSearch",
        "prevPressed", "nextPressed", "prevPressed2", "nextPressed2", "leftPressed", "rightPressed",
        "updEvent", "key2", "kup", "kdown", "key5", "key8", "key9", "nextBouquet", "prevBouquet",
        "KivBouquetlist", "enterDateTime", "onDateTimeInputClosed", "KivClose", "closeScreen",
        "infoKeyPressed", "openSimilarList", "setServices", "almostrar", "alInicio", "onCreate",
        "eventViewCallback", "zapTo", "zap", "eventSelected", "removeTimer", "timerAdd", "finishedAdd",
        "finishSanityCorrection", "actualizaclock", "egetClockPixmap", "timersel", "posicionasel",
        "actualizapiconT", "actualizapicon", "pintaPicon", "onSelectionChanged", "moveTimeLines"};
    ClassBody body;
    body.emplace_back("EMPTY", py::int_(0));
    // ADD_TIMER and ZAP share the value 1, so the number alone does not tell them apart.
    body.emplace_back("ADD_TIMER", py::int_(1));
    body.emplace_back("REMOVE_TIMER", py::int_(2));
    body.emplace_back("ZAP", py::int_(1));
    for (const char *n : methods)
        body.emplace_back(n, build_method("velmoraZEZidir", n));
    // Screen is looked up when this runs, so that global must be bound beforehand.
    make_class("velmoraZEZidir", py::make_tuple(glob(KN("Screen"))), body);
}

}  // namespace kiv

// Placeholders for the methods of parts that are not built yet. They keep
// the methods' parameter names and defaults, so that a call is checked as
// the finished method would check it.
#include "registry.hpp"

#include <map>
#include <string>
#include <vector>

namespace kiv {

namespace {

// Makes placeholder methods that check their arguments and then either do nothing or report
// themselves through not_built. placeholder_method looks the method up in a fixed table by class
// and name, writes its parameter list as text for the callable, and gives the callable a body that
// runs check_call on each call. The table is built on first use and only read after that.
struct Param {
    const char *name;
    enum { Required, DefNone, DefTrue, DefFalse } def;
};
using Signature = std::vector<Param>;

// Keys have the form "class.method" and the instance is left out of the lists. The order of the
// parameters matters, since check_call binds positional arguments by index.
const std::map<std::string, Signature> &signatures() {
    static const std::map<std::string, Signature> s = {
        {"velmoraZEZidir.callbackmenu", {{"answer", Param::DefNone}}},
        {"velmoraZEZidir.KivSearch",
         {{"txt", Param::DefNone}, {"canalactivo", Param::DefFalse}, {"genero", Param::DefNone},
          {"encanal", Param::DefFalse}}},
        {"velmoraZEZidir.updEvent", {{"dir", Param::Required}, {"visible", Param::DefTrue}}},
        {"velmoraZEZidir.key5", {{"ira1", Param::DefTrue}}},
        {"velmoraZEZidir.onDateTimeInputClosed", {{"ret", Param::Required}}},
        {"velmoraZEZidir.openSimilarList", {{"eventid", Param::Required}, {"refstr", Param::Required}}},
        {"velmoraZEZidir.setServices", {{"services", Param::Required}}},
        {"velmoraZEZidir.eventViewCallback",
         {{"setEvent", Param::Required}, {"setService", Param::Required}, {"val", Param::Required}}},
        {"velmoraZEZidir.removeTimer", {{"timer", Param::Required}}},
        {"velmoraZEZidir.finishedAdd", {{"answer", Param::Required}}},
        {"velmoraZEZidir.finishSanityCorrection", {{"answer", Param::Required}}},
        {"velmoraZEZidir.egetClockPixmap",
         {{"refstr", Param::Required}, {"beginTime", Param::Required}, {"duration", Param::Required},
          {"eventId", Param::Required}, {"service", Param::Required}}},
        {"velmoraZEZidir.pintaPicon", {{"picInfo", Param::DefNone}}},
        {"velmoraZEZidir.moveTimeLines", {{"force", Param::DefFalse}}},
    };
    return s;
}

// Binds the call's arguments to the signature as the interpreter would,
// raising its TypeError for a wrong call.
void check_call(const std::string &what, const Signature &sig, const py::args &args, const py::kwargs &kwargs) {
    // args[0] is the instance
    size_t npos = args.size() > 0 ? args.size() - 1 : 0;
    // The zero case is handled apart above because the size is unsigned: 0 - 1 would wrap to a
    // huge count.
    if (args.size() == 0) {
        PyErr_Format(PyExc_TypeError, "%s() missing 1 required positional argument: 'self'", what.c_str());
        throw py::error_already_set();
    }
    // Both numbers in the message count the instance: removeTimer called with two arguments "takes
    // 2 positional arguments but 3 were given". This test must come before the marking loop, which
    // would otherwise index past the end of bound.
    if (npos > sig.size()) {
        PyErr_Format(PyExc_TypeError, "%s() takes %zu positional arguments but %zu were given", what.c_str(),
                     sig.size() + 1, npos + 1);
        throw py::error_already_set();
    }
    std::vector<bool> bound(sig.size(), false);
    for (size_t i = 0; i < npos; ++i)
        bound[i] = true;
    for (auto kv : kwargs) {
        std::string key = py::str(kv.first);
        size_t i = 0;
        for (; i < sig.size(); ++i)
            if (key == sig[i].name)
                break;
        if (i == sig.size()) {
            PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%s'", what.c_str(), key.c_str());
            throw py::error_already_set();
        }
        // Positional arguments are marked first, so removeTimer(t, timer=t) is caught here.
        if (bound[i]) {
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", what.c_str(), key.c_str());
            throw py::error_already_set();
        }
        bound[i] = true;
    }
    // Runs last, once position and keyword have both had their chance to bind, and names just the
    // first parameter lacking.
    for (size_t i = 0; i < sig.size(); ++i) {
        if (!bound[i] && sig[i].def == Param::Required) {
            PyErr_Format(PyExc_TypeError, "%s() missing required argument: '%s'", what.c_str(), sig[i].name);
            throw py::error_already_set();
        }
    }
}

}  // namespace

py::object placeholder_method(const std::string &cls, const char *name, bool quiet) {
    std::string what = cls + "." + name;
    auto it = signatures().find(what);
    // A method that is not in the table gets an empty signature, so it accepts the instance and
    // nothing else.
    Signature sig = it != signatures().end() ? it->second : Signature{};
    // For updEvent the text becomes "self, dir, visible=True"; a required parameter adds its bare
    // name.
    std::string params = "self";
    for (const Param &p : sig) {
        params += ", ";
        params += p.name;
        if (p.def == Param::DefNone)
            params += "=None";
        else if (p.def == Param::DefTrue)
            params += "=True";
        else if (p.def == Param::DefFalse)
            params += "=False";
    }
    // The captures are copies because the callable outlives this function, whose locals would be
    // gone by the time of a call.
    return make_method_sig(name, params.c_str(), [what, sig, quiet](py::args args, py::kwargs kwargs) {
        // Checked before quiet is looked at, so even a quiet placeholder raises TypeError for a
        // wrong call.
        check_call(what, sig, args, kwargs);
        if (!quiet)
            not_built(what.c_str());
    });
}

}  // namespace kiv

// The converter class vornHDVideoInfo: built on the host's Poll and
// Converter, it gives the playing video's mode, size, codec or aspect.
#include "glue/glue.hpp"
#include "pure/videoinfo_rules.hpp"

namespace vorn {

using namespace glue;

namespace {

const char *const kVideoModeFile = "/proc/stb/video/videomode";

// info.getInfo(iServiceInformation.<key>): the method is looked up before
// the key, as the host language evaluates the call.
py::object get_info(py::handle info, PyObject *key) {
    MethodRef f = lookup_method(info, KN("getInfo"));
    return call(f, attr(glob(KN("iServiceInformation")), key));
}

bool positive(py::handle v, const char *what) {
    return whole_number(v, what) > 0;
}

// The driver's video mode; "" when its file cannot be opened or read. The
// file is read again each time and closed on every road. A missing file is
// the usual case off a receiver, so its error is handled without a C++
// exception.
py::object video_mode() {
    py::object open = glob(KN("open"));
    PyObject *argv[2] = {nullptr, KS(kVideoModeFile)};
    PyObject *f = PyObject_Vectorcall(open.ptr(), argv + 1, 1 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
    if (!f) {
        if (!PyErr_ExceptionMatches(PyExc_OSError))
            throw py::error_already_set();
        PyErr_Clear();
        return borrow(KS(""));
    }
    py::object file = steal(f);
    PyObject *self_arg[1] = {file.ptr()};
    PyObject *content = PyObject_VectorcallMethod(KN("read"), self_arg, 1 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
    py::object pending;
    if (!content) {
        if (PyErr_ExceptionMatches(PyExc_OSError) || PyErr_ExceptionMatches(PyExc_UnicodeDecodeError))
            PyErr_Clear();
        else
            pending = py::reinterpret_steal<py::object>(PyErr_GetRaisedException());
    }
    py::object text = py::reinterpret_steal<py::object>(content);
    // the file is closed on every road; an error of the close wins
    steal(PyObject_VectorcallMethod(KN("close"), self_arg, 1 | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
    if (pending) {
        PyErr_SetRaisedException(pending.release().ptr());
        throw py::error_already_set();
    }
    if (!text)
        return borrow(KS(""));
    return to_str(video_mode_text(text_of(text)));
}

// The size text followed by the frame-rate suffix; the progressive flag is
// read before the rate, as the host's information is asked in that order.
py::object size_with_rate(py::handle info, py::handle width, py::handle height, bool with_width) {
    py::object progressive = get_info(info, KN("sProgressive"));
    std::int64_t h = whole_number(height, "video height");
    std::int64_t w = with_width ? whole_number(width, "video width") : 0;
    py::object rate = get_info(info, KN("sFrameRate"));
    bool p = truthy(progressive);
    std::int64_t r = whole_number(rate, "frame rate");
    return to_str(with_width ? size_rate_text(w, h, p, r) : height_rate_text(h, p, r));
}

py::object codec(py::handle info) {
    py::object codec_data = import_name(KN("Components.Converter.PliExtraInfo"), KN("codec_data"));
    py::object key = get_info(info, KN("sVideoType"));
    return callm(codec_data, KN("get"), key, KS("N/A"));
}

// The aspect value is only ever compared for equality: a whole number of
// any size, or any other value, equal to none of the listed ones is 16:9.
AspectClass classify_aspect(py::handle aspect) {
    if (PyLong_Check(aspect.ptr())) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(aspect.ptr(), &overflow);
        if (v == -1 && PyErr_Occurred())
            throw py::error_already_set();
        return overflow ? AspectClass::SixteenNine : aspect_class(v);
    }
    if (op_eq(aspect, py_long(-2)))
        return AspectClass::FromString;
    if (op_eq(aspect, py_long(-1)))
        return AspectClass::NotAvailable;
    for (int k : {1, 2, 5, 6, 9, 10, 13, 14})
        if (op_eq(aspect, py_long(k)))
            return AspectClass::FourThree;
    return AspectClass::SixteenNine;
}

py::object aspect_format(py::handle info) {
    py::object aspect = get_info(info, KN("sAspect"));
    AspectClass c = classify_aspect(aspect);
    switch (c) {
    case AspectClass::FromString: {
        MethodRef f = lookup_method(info, KN("getInfoString"));
        return call(f, attr(glob(KN("iServiceInformation")), KN("sAspect")));
    }
    case AspectClass::NotAvailable:
        return call(glob(KN("_")), KS("N/A"));
    case AspectClass::FourThree:
        return borrow(KS(aspect_fixed_text(AspectClass::FourThree)));
    default:
        return borrow(KS(aspect_fixed_text(AspectClass::SixteenNine)));
    }
}

py::object get_text(py::object self) {
    py::object service = attr(attr(self, KN("source")), KN("service"));
    py::object info = service;
    if (truthy(service))
        info = callm(service, KN("info"));
    if (!truthy(info))
        return borrow(KS(""));

    py::object width = get_info(info, KN("sVideoWidth"));
    py::object height = get_info(info, KN("sVideoHeight"));
    // the type is read again at each comparison, then the class constant
    auto is = [&](PyObject *constant) { return op_eq(attr(self, KN("type")), attr(self, constant)); };

    if (is(KN("VIDEOMODE"))) {
        if (positive(width, "video width") && positive(height, "video height"))
            return video_mode();
    } else if (is(KN("VIDEOSIZE"))) {
        if (positive(width, "video width") && positive(height, "video height"))
            return size_with_rate(info, width, height, true);
    } else if (is(KN("VIDEOSIZEWIDTH"))) {
        if (positive(width, "video width"))
            return to_str(decimal(whole_number(width, "video width")));
    } else if (is(KN("VIDEOSIZEHEIGHT"))) {
        if (positive(height, "video height"))
            return size_with_rate(info, width, height, false);
    } else if (is(KN("VIDEOSIZESHORT"))) {
        if (positive(width, "video width") && positive(height, "video height"))
            return to_str(size_text(whole_number(width, "video width"), whole_number(height, "video height")));
    } else if (is(KN("VIDEOCODEC"))) {
        return codec(info);
    } else if (is(KN("VIDEOFORMAT"))) {
        if (positive(width, "video width") && positive(height, "video height"))
            return aspect_format(info);
    } else {
        call(glob(KN("print")), KS(kTypeMessage));
        return borrow(KS(kTypeErrorText));
    }
    return borrow(KS(""));
}

void construct(py::object self, py::object type) {
    call(attr(glob(KN("Converter")), KN("__init__")), self, type);
    call(attr(glob(KN("Poll")), KN("__init__")), self);
    set_attr(self, KN("poll_interval"), py_long(2000));
    set_attr(self, KN("poll_enabled"), py_bool(true));
    TypeCode code = ALL;
    if (PyUnicode_Check(type.ptr())) {
        py::object bytes = steal(PyUnicode_AsEncodedString(type.ptr(), "utf-8", "surrogatepass"));
        code = type_code(
            std::string_view(PyBytes_AS_STRING(bytes.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(bytes.ptr()))));
    }
    set_attr(self, KN("type"), py_long(static_cast<int>(code)));
}

}  // namespace

// from Components.Converter.Converter import Converter
// from Components.Element import cached
// from enigma import iServiceInformation
// from Components.Converter.Poll import Poll
// class vornHDVideoInfo(Poll, Converter): ...
void run_loading() {
    set_glob(KN("Converter"), import_name("Components.Converter.Converter", "Converter"));
    set_glob(KN("cached"), import_name("Components.Element", "cached"));
    set_glob(KN("iServiceInformation"), import_name("enigma", "iServiceInformation"));
    set_glob(KN("Poll"), import_name("Components.Converter.Poll", "Poll"));

    ClassBody body;
    body.emplace_back("VIDEOMODE", py_long(VIDEOMODE));
    body.emplace_back("VIDEOSIZE", py_long(VIDEOSIZE));
    body.emplace_back("VIDEOSIZEWIDTH", py_long(VIDEOSIZEWIDTH));
    body.emplace_back("VIDEOSIZEHEIGHT", py_long(VIDEOSIZEHEIGHT));
    body.emplace_back("VIDEOSIZESHORT", py_long(VIDEOSIZESHORT));
    body.emplace_back("VIDEOCODEC", py_long(VIDEOCODEC));
    body.emplace_back("VIDEOFORMAT", py_long(VIDEOFORMAT));
    body.emplace_back("ALL", py_long(ALL));
    body.emplace_back("__init__", make_method("__init__", &construct, py::arg("type")));
    // the getter under the host's `cached` reads as the class's own, as
    // a decorated function of the class statement does
    py::object getter = make_method("getText", &get_text);
    set_attr(getter, KN("__qualname__"), borrow(KS("vornHDVideoInfo.getText")));
    py::object getText = call(glob(KN("cached")), getter);
    body.emplace_back("getText", getText);
    body.emplace_back("text", call(glob(KN("property")), getText));

    make_class("vornHDVideoInfo", py::make_tuple(glob(KN("Poll")), glob(KN("Converter"))), body);
}

}  // namespace vorn

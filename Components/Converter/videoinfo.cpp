// The converter class vornHDVideoInfo: built on the host's Poll and
// Converter, it gives the playing video's mode, size, codec or aspect.
#include "pure/videoinfo_rules.hpp"
#include "pyglue.hpp"

#include <optional>

namespace vorn {

namespace {

const char *const kVideoModeFile = "/proc/stb/video/videomode";

// info.getInfo(iServiceInformation.<key>)
py::object get_info(py::handle info, const char *key) {
    py::object f = info.attr("getInfo");
    return f(glob("iServiceInformation").attr(key));
}

bool positive(py::handle v, const char *what) {
    return whole_number(v, what) > 0;
}

// The driver's video mode; "" when its file cannot be opened or read. The
// file is read again each time and closed on every road.
py::object video_mode(void) {
    py::object file;
    try {
        file = glob("open")(kVideoModeFile);
    } catch (py::error_already_set &e) {
        if (e.matches(PyExc_OSError))
            return py::str("");
        throw;
    }
    py::object content;
    std::optional<py::error_already_set> pending;
    try {
        content = file.attr("read")();
    } catch (py::error_already_set &e) {
        if (!e.matches(PyExc_OSError) && !e.matches(PyExc_UnicodeDecodeError))
            pending = std::move(e);
    }
    file.attr("close")();
    if (pending)
        throw *pending;
    if (!content)
        return py::str("");
    return to_str(video_mode_text(text_of(content)));
}

// The size text followed by the frame-rate suffix; the progressive flag is
// read before the rate, as the host's information is asked in that order.
py::object size_with_rate(py::handle info, py::handle width, py::handle height, bool with_width) {
    py::object progressive = get_info(info, "sProgressive");
    std::int64_t h = whole_number(height, "video height");
    std::int64_t w = with_width ? whole_number(width, "video width") : 0;
    py::object rate = get_info(info, "sFrameRate");
    bool p = truthy(progressive);
    std::int64_t r = whole_number(rate, "frame rate");
    return to_str(with_width ? size_rate_text(w, h, p, r) : height_rate_text(h, p, r));
}

py::object codec(py::handle info) {
    py::object codec_data = import_name("Components.Converter.PliExtraInfo", "codec_data");
    py::object key = get_info(info, "sVideoType");
    return codec_data.attr("get")(key, py::str("N/A"));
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
    if (equal(aspect, py::int_(-2)))
        return AspectClass::FromString;
    if (equal(aspect, py::int_(-1)))
        return AspectClass::NotAvailable;
    for (int k : {1, 2, 5, 6, 9, 10, 13, 14})
        if (equal(aspect, py::int_(k)))
            return AspectClass::FourThree;
    return AspectClass::SixteenNine;
}

py::object aspect_format(py::handle info) {
    py::object aspect = get_info(info, "sAspect");
    AspectClass c = classify_aspect(aspect);
    switch (c) {
    case AspectClass::FromString: {
        py::object f = info.attr("getInfoString");
        return f(glob("iServiceInformation").attr("sAspect"));
    }
    case AspectClass::NotAvailable:
        return glob("_")(py::str("N/A"));
    default:
        return py::str(aspect_fixed_text(c));
    }
}

py::object get_text(py::object self) {
    py::object service = self.attr("source").attr("service");
    py::object info = service;
    if (truthy(service))
        info = service.attr("info")();
    if (!truthy(info))
        return py::str("");

    py::object width = get_info(info, "sVideoWidth");
    py::object height = get_info(info, "sVideoHeight");
    auto is = [&](const char *constant) { return equal(self.attr("type"), self.attr(constant)); };

    if (is("VIDEOMODE")) {
        if (positive(width, "video width") && positive(height, "video height"))
            return video_mode();
    } else if (is("VIDEOSIZE")) {
        if (positive(width, "video width") && positive(height, "video height"))
            return size_with_rate(info, width, height, true);
    } else if (is("VIDEOSIZEWIDTH")) {
        if (positive(width, "video width"))
            return to_str(decimal(whole_number(width, "video width")));
    } else if (is("VIDEOSIZEHEIGHT")) {
        if (positive(height, "video height"))
            return size_with_rate(info, width, height, false);
    } else if (is("VIDEOSIZESHORT")) {
        if (positive(width, "video width") && positive(height, "video height"))
            return to_str(size_text(whole_number(width, "video width"),
                                    whole_number(height, "video height")));
    } else if (is("VIDEOCODEC")) {
        return codec(info);
    } else if (is("VIDEOFORMAT")) {
        if (positive(width, "video width") && positive(height, "video height"))
            return aspect_format(info);
    } else {
        glob("print")(py::str(kTypeMessage));
        return py::str(kTypeErrorText);
    }
    return py::str("");
}

void construct(py::object self, py::object type) {
    glob("Converter").attr("__init__")(self, type);
    glob("Poll").attr("__init__")(self);
    self.attr("poll_interval") = py::int_(2000);
    self.attr("poll_enabled") = py::bool_(true);
    TypeCode code = ALL;
    if (PyUnicode_Check(type.ptr())) {
        PyObject *b = PyUnicode_AsEncodedString(type.ptr(), "utf-8", "surrogatepass");
        if (!b)
            throw py::error_already_set();
        py::object bytes = py::reinterpret_steal<py::object>(b);
        code = type_code(std::string_view(PyBytes_AS_STRING(b),
                                          static_cast<size_t>(PyBytes_GET_SIZE(b))));
    }
    self.attr("type") = py::int_(static_cast<int>(code));
}

}  // namespace

// from Components.Converter.Converter import Converter
// from Components.Element import cached
// from enigma import iServiceInformation
// from Components.Converter.Poll import Poll
// class vornHDVideoInfo(Poll, Converter): ...
void run_loading() {
    set_glob("Converter", import_name("Components.Converter.Converter", "Converter"));
    set_glob("cached", import_name("Components.Element", "cached"));
    set_glob("iServiceInformation", import_name("enigma", "iServiceInformation"));
    set_glob("Poll", import_name("Components.Converter.Poll", "Poll"));

    ClassBody body;
    body.emplace_back("VIDEOMODE", py::int_(static_cast<int>(VIDEOMODE)));
    body.emplace_back("VIDEOSIZE", py::int_(static_cast<int>(VIDEOSIZE)));
    body.emplace_back("VIDEOSIZEWIDTH", py::int_(static_cast<int>(VIDEOSIZEWIDTH)));
    body.emplace_back("VIDEOSIZEHEIGHT", py::int_(static_cast<int>(VIDEOSIZEHEIGHT)));
    body.emplace_back("VIDEOSIZESHORT", py::int_(static_cast<int>(VIDEOSIZESHORT)));
    body.emplace_back("VIDEOCODEC", py::int_(static_cast<int>(VIDEOCODEC)));
    body.emplace_back("VIDEOFORMAT", py::int_(static_cast<int>(VIDEOFORMAT)));
    body.emplace_back("ALL", py::int_(static_cast<int>(ALL)));
    body.emplace_back("__init__", make_method("__init__", &construct, py::arg("type")));
    py::object getText = glob("cached")(make_method("getText", &get_text));
    body.emplace_back("getText", getText);
    body.emplace_back("text", glob("property")(getText));

    make_class("vornHDVideoInfo", py::make_tuple(glob("Poll"), glob("Converter")), body);
}

}  // namespace vorn

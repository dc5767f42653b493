// The grid's own methods that its row builder may run directly: when
// `self.name` finds the module's own function (glue::own_method), the
// builder runs the same C++ body without the call through Python. Each
// record is kept when its method is made.
#pragma once

#include "../common/pyutil.hpp"

namespace kiv {
namespace gridpy {

struct OwnMethods {
    const glue::FuncRecord *entry_pos_helper = nullptr;  // calcEntryPosAndWidthHelper
    const glue::FuncRecord *getmejor = nullptr;
    const glue::FuncRecord *rec_red = nullptr;  // KivRecRed
    // the picture getters (KivRecSdef, KivPiconsdef, ...): each answers
    // the grid attribute it names
    static constexpr int kPictures = 8;
    const glue::FuncRecord *picture_rec[kPictures] = {};
    PyObject *picture_attr[kPictures] = {};
    int pictures = 0;

    void add_picture(const glue::FuncRecord *rec, PyObject *attr_name) {
        if (rec && pictures < kPictures) {
            picture_rec[pictures] = rec;
            picture_attr[pictures] = attr_name;
            ++pictures;
        }
    }
    // The attribute a picture getter answers, or null when `rec` is none of them.
    PyObject *picture_of(const glue::FuncRecord *rec) const {
        for (int i = 0; i < pictures; ++i)
            if (picture_rec[i] == rec)
                return picture_attr[i];
        return nullptr;
    }
};

OwnMethods &own_methods();

// The body of KivRecRed (records.cpp).
py::object rec_red(py::handle self, py::handle refstr, py::handle beginTime, py::handle duration,
                   py::handle eventId);

}  // namespace gridpy
}  // namespace kiv

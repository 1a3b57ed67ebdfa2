// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts between the engine (bytes) and Python (str). The engine may echo part of a text back in a
// message, cut inside a character; such bytes come back as U+FFFD, never as a decoding error in
// place of the engine's own.
#include <string>
#include <string_view>

#include <pybind11/pybind11.h>

namespace vorn::python {

inline pybind11::str ToPython(std::string_view text) {
    PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (decoded == nullptr) {
        throw pybind11::error_already_set();
    }
    return pybind11::reinterpret_steal<pybind11::str>(decoded);
}

// A Python str as UTF-8; a str that has none (a lone surrogate) raises UnicodeEncodeError.
inline std::string FromPython(const pybind11::handle& text) {
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (bytes == nullptr) {
        throw pybind11::error_already_set();
    }
    return std::string(bytes, static_cast<std::size_t>(size));
}

}  // namespace vorn::python

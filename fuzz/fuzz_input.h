// Fuzz input read as text lines: each value a target needs is the next line, so the seeds stay
// readable and a finding shows which field held what.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/globalvariables.h"
#include "state/part_profiles.h"
#include "ui/scripted_dialogs.h"

namespace zqf::fuzz {

// A line holding only this character scripts a Cancel of the prompt it answers.
inline constexpr char kCancel = '\x18';

class Lines {
   public:
    Lines(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool more() const { return !m_rest.empty(); }

    // The next line without its newline; "" once the input is used up.
    std::string next() {
        const std::size_t end = m_rest.find('\n');
        std::string line(m_rest.substr(0, end));
        m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
        return line;
    }

    bool flag() { return next() == "1"; }

    // The digits of the next line read as a number modulo n; other characters are skipped.
    unsigned choice(unsigned n) {
        unsigned value = 0;
        for (const char c : next())
            if (c >= '0' && c <= '9') value = (value * 10 + static_cast<unsigned>(c - '0')) % n;
        return value;
    }

    // Every line left answers one prompt, in order.
    void queueAnswers(ScriptedDialogs& dialogs) {
        while (more()) {
            std::string line = next();
            if (line == std::string(1, kCancel))
                dialogs.queueAnswer(std::nullopt);
            else
                dialogs.queueAnswer(std::move(line));
        }
    }

   private:
    std::string_view m_rest;
};

// A part is always selected before any screen that computes codes can be opened.
inline Globalvariables selectedPart(Lines& in) {
    Globalvariables g;
    selectPart(g, static_cast<Part>(in.choice(3)));
    return g;
}

struct StoredCodes {
    std::int16_t NRatioA, NRatioB, NQA, NQB, ModeA, ModeB;
    bool operator==(const StoredCodes&) const = default;
};

inline StoredCodes storedCodes(const Globalvariables& g) {
    return {g.NRatioA, g.NRatioB, g.NQA, g.NQB, g.ModeA, g.ModeB};
}

}  // namespace zqf::fuzz

// A port that keeps every write of the lines in order instead of sending it: tests and dry runs.
#pragma once

#include <vector>

#include "port/port_writer.h"

namespace zqf {

class RecordingPortWriter : public PortWriter {
   public:
    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(const ChipLines& lines) override;
    void end() override { m_claimed = false; }
    std::string target() const override { return "the recording port"; }

    const std::vector<ChipLines>& writes() const { return m_writes; }
    bool claimed() const { return m_claimed; }
    int begins() const { return m_begins; }

   private:
    std::vector<ChipLines> m_writes;
    bool m_claimed = false;
    int m_begins = 0;
};

}  // namespace zqf

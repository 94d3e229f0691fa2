// A port that keeps every write in order instead of sending it: tests and dry runs.
#pragma once

#include <vector>

#include "port/port_writer.h"

namespace zqf {

class RecordingPortWriter : public PortWriter {
   public:
    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(std::uint16_t port, std::uint32_t value) override;
    void end() override { m_claimed = false; }
    std::string target() const override { return "the recording port"; }

    const std::vector<PortWrite>& writes() const { return m_writes; }
    bool claimed() const { return m_claimed; }
    int begins() const { return m_begins; }

   private:
    std::vector<PortWrite> m_writes;
    bool m_claimed = false;
    int m_begins = 0;
};

}  // namespace zqf

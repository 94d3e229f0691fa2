// A port that passes writes on to another one until a chosen point, then fails there: the claim
// itself, or one write in the middle of a Send. Tests and fuzzing use it to show what the user
// sees when the cable is pulled or the driver gives up half-way.
#pragma once

#include <cstddef>

#include "port/port_writer.h"

namespace zqf {

class FaultInjectingPort : public PortWriter {
   public:
    struct Fault {
        bool atBegin = false;     // the claim fails
        std::size_t atWrite = 0;  // 1-based number of the write that fails; 0 for none
    };

    FaultInjectingPort(PortWriter& inner, Fault fault) : m_inner(inner), m_fault(fault) {}

    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(const ChipLines& lines) override;
    void end() override { m_inner.end(); }
    std::string target() const override { return m_inner.target(); }

   private:
    PortWriter& m_inner;
    Fault m_fault;
    std::size_t m_writes = 0;
};

}  // namespace zqf

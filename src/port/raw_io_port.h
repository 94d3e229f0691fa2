// The parallel port's data register reached directly with ioperm and outb, for root or a
// process with CAP_SYS_RAWIO on x86.
#pragma once

#include "port/port_system.h"
#include "port/port_writer.h"

namespace zqf {

class RawIoPortWriter : public PortWriter {
   public:
    explicit RawIoPortWriter(PortSystem& system) : m_system(system) {}
    ~RawIoPortWriter() override;
    RawIoPortWriter(const RawIoPortWriter&) = delete;
    RawIoPortWriter& operator=(const RawIoPortWriter&) = delete;

    // Also the test of whether raw access is permitted: errno of a refused ioperm in
    // lastError().
    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(const ChipLines& lines) override;
    void end() override;
    std::string target() const override { return "I/O port 888"; }

    int lastError() const { return m_lastError; }

   private:
    PortSystem& m_system;
    bool m_permitted = false;
    bool m_checked = false;  // whether the first write of this Send was read back
    int m_lastError = 0;
};

}  // namespace zqf

// The parallel port through the kernel's ppdev driver: the standard user-space access.
// begin() opens and claims the device, each write is one PPWDATA, end() releases and closes.
#pragma once

#include <string>

#include "port/port_messages.h"
#include "port/port_system.h"
#include "port/port_writer.h"

namespace zqf {

class PpdevPortWriter : public PortWriter {
   public:
    explicit PpdevPortWriter(PortSystem& system,
                             std::string device = std::string(kDefaultPpdevDevice));
    ~PpdevPortWriter() override;
    PpdevPortWriter(const PpdevPortWriter&) = delete;
    PpdevPortWriter& operator=(const PpdevPortWriter&) = delete;

    std::optional<PortFailure> begin() override;
    // The lines go out as the cable's data byte (parallel_cable.h).
    std::optional<PortFailure> write(const ChipLines& lines) override;
    void end() override;
    std::string target() const override { return m_device; }

   private:
    PortSystem& m_system;
    std::string m_device;
    int m_fd = -1;
};

}  // namespace zqf

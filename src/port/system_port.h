// The desktop program's port: ppdev when its device exists, else raw I/O when the process
// may use it. The choice is made afresh at every Send, so a port that appears (a module
// loaded, a group joined) is used without restarting the program.
#pragma once

#include <string>

#include "port/ppdev_port.h"
#include "port/raw_io_port.h"

namespace zqf {

class SystemPortWriter : public PortWriter {
   public:
    explicit SystemPortWriter(PortSystem& system = realPortSystem(),
                              std::string device = std::string(kDefaultPpdevDevice));

    std::optional<PortFailure> begin() override;
    std::optional<PortFailure> write(const ChipLines& lines) override;
    void end() override;
    std::string target() const override;

   private:
    PortSystem& m_system;
    std::string m_device;
    PpdevPortWriter m_ppdev;
    RawIoPortWriter m_raw;
    PortWriter* m_active = nullptr;
};

}  // namespace zqf

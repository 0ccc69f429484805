// A Z80 with 64 KiB of flat memory and a model of the video chip's ports $BE/$BF, run by z80ex
// cycle by cycle: it calls Plenthor's routines and records what reaches video memory and when.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plenthor::testing {

// The routines of console/plenthor.s, assembled at address 0 when the project is built.
struct RoutineImage {
  std::vector<std::uint8_t> bytes;
  std::map<std::string, std::uint16_t> symbols;  // label -> address
};
// Empty when the build could not assemble them.
RoutineImage LoadRoutineImage();

struct Z80Registers {
  std::uint16_t af = 0, bc = 0, de = 0, hl = 0, ix = 0, iy = 0;
};

// One write to the data port, with the cycle it happened on.
struct DataWrite {
  std::uint64_t cycle = 0;
  std::uint16_t address = 0;  // where in video memory it went
  std::uint8_t value = 0;
};

// What a call left: its registers, the cycles from the call to the return, and anything the
// routine did to the video chip that breaks the rules a caller relies on.
struct CallResult {
  Z80Registers registers;
  std::uint64_t cycles = 0;
  bool interrupts_on = false;         // IFF1 on return
  bool finished = false;              // returned within the cycle limit
  bool wrote_with_interrupts_on = false;  // a port write while a handler could have run
  std::vector<DataWrite> data_writes;
};

class Z80Machine {
 public:
  explicit Z80Machine(const RoutineImage& routines);
  ~Z80Machine();
  Z80Machine(const Z80Machine&) = delete;
  Z80Machine& operator=(const Z80Machine&) = delete;

  std::array<std::uint8_t, 0x10000>& memory() { return memory_; }
  std::array<std::uint8_t, 0x4000>& video_memory() { return video_memory_; }

  // Calls the routine at `label` with `registers` (stack at $DFF0) and runs until it returns.
  CallResult Call(const std::string& label, const Z80Registers& registers, bool interrupts_on,
                  std::uint64_t cycle_limit = 50'000'000);

  // Called by the port callbacks.
  void WritePort(std::uint8_t port, std::uint8_t value, std::uint64_t cycle);
  std::uint8_t ReadPort(std::uint8_t port);

 private:
  struct Cpu;
  std::unique_ptr<Cpu> cpu_;
  std::map<std::string, std::uint16_t> symbols_;
  std::array<std::uint8_t, 0x10000> memory_{};
  std::array<std::uint8_t, 0x4000> video_memory_{};
  // The video chip's address latch: the first control byte waits for the second.
  bool latch_half_ = false;
  std::uint8_t latch_low_ = 0;
  std::uint16_t address_ = 0;
  CallResult* current_ = nullptr;
};

}  // namespace plenthor::testing

// The Z80 of the cycle tests: z80ex with flat memory, and the video chip's address latch and
// video memory behind ports $BE and $BF.
#include "tests/console/z80_machine.hpp"

#include <z80ex/z80ex.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace plenthor::testing {
namespace {

constexpr std::uint8_t kDataPort = 0xBE;
constexpr std::uint8_t kControlPort = 0xBF;
// Call starts the stack pointer two below this, at 0xDFEE, as if a CALL had just pushed the return
// address. The routine's RET brings it back to 0xDFF0.
constexpr std::uint16_t kStackTop = 0xDFF0;
// The return address of every call holds HALT: the run ends there.
constexpr std::uint16_t kReturnAddress = 0xFFFF;
constexpr std::uint8_t kHalt = 0x76;

}  // namespace

// If either file cannot be opened the image stays empty, and Call then finds no label and returns
// a result with `finished` false.
RoutineImage LoadRoutineImage() {
  RoutineImage image;
  std::ifstream binary(PLENTHOR_ROUTINES_BIN, std::ios::binary);
  std::ifstream symbols(PLENTHOR_ROUTINES_SYM);
  if (!binary || !symbols) return image;
  image.bytes.assign(std::istreambuf_iterator<char>(binary), std::istreambuf_iterator<char>());
  // nm's lines: address, kind, name.
  std::string line;
  while (std::getline(symbols, line)) {
    std::istringstream fields(line);
    std::string address, kind, name;
    // A line with fewer than three fields is skipped, as nm prints for an undefined symbol, which
    // has no address.
    if (fields >> address >> kind >> name) image.symbols[name] = static_cast<std::uint16_t>(std::stoul(address, nullptr, 16));
  }
  return image;
}

struct Z80Machine::Cpu {
  Z80EX_CONTEXT* context = nullptr;
  std::uint64_t cycles = 0;  // before the opcode being run
};

namespace {

Z80EX_BYTE ReadMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* machine) {
  return static_cast<Z80Machine*>(machine)->memory()[address];
}
void WriteMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* machine) {
  static_cast<Z80Machine*>(machine)->memory()[address] = value;
}
// The Z80 puts a register on the upper half of the port address, so the cast keeps the low byte,
// which is the port number.
Z80EX_BYTE ReadPortCallback(Z80EX_CONTEXT*, Z80EX_WORD port, void* machine) {
  return static_cast<Z80Machine*>(machine)->ReadPort(static_cast<std::uint8_t>(port));
}
// Call raises no interrupt, so no handler runs during a routine; the interrupt state is only
// watched through IFF1.
Z80EX_BYTE ReadInterruptVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

// The port callback needs the cycle count and the interrupt state, which the machine reads
// through this pair.
struct PortContext {
  Z80Machine* machine;
  const std::uint64_t* cycles;
  bool* wrote_with_interrupts_on;
};
void WritePortCallback(Z80EX_CONTEXT* context, Z80EX_WORD port, Z80EX_BYTE value, void* user) {
  auto* port_context = static_cast<PortContext*>(user);
  // This looks at IFF1 at the moment of the write, so one write outside a DI section is enough to
  // set the flag for the whole call.
  if (z80ex_get_reg(context, regIFF1) != 0 && port_context->wrote_with_interrupts_on != nullptr) {
    *port_context->wrote_with_interrupts_on = true;
  }
  // `cycles` stands at the start of the opcode, and the T-states already spent in it are added:
  // 100 cycles before it and 9 into it give 109.
  port_context->machine->WritePort(static_cast<std::uint8_t>(port), value,
                                   *port_context->cycles + static_cast<std::uint64_t>(z80ex_op_tstate(context)));
}

}  // namespace

// The image goes to address 0, where it was assembled, so the symbols serve as addresses
// unchanged. It must fit in the 64 KiB of memory.
Z80Machine::Z80Machine(const RoutineImage& routines) : cpu_(std::make_unique<Cpu>()), symbols_(routines.symbols) {
  std::copy(routines.bytes.begin(), routines.bytes.end(), memory_.begin());
}

Z80Machine::~Z80Machine() {
  if (cpu_->context != nullptr) z80ex_destroy(cpu_->context);
}

// Memory, video memory and the address latch carry over from one call to the next, so a test can
// prepare data or run routines in sequence. The CPU's registers are set afresh.
CallResult Z80Machine::Call(const std::string& label, const Z80Registers& registers, bool interrupts_on,
                            std::uint64_t cycle_limit) {
  CallResult result;
  const auto entry = symbols_.find(label);
  if (entry == symbols_.end()) return result;
  PortContext port_context{this, &cpu_->cycles, &result.wrote_with_interrupts_on};
  // The old context holds a pointer to the previous call's port_context, which is gone by now, so
  // a new one is created for each call.
  if (cpu_->context != nullptr) z80ex_destroy(cpu_->context);
  cpu_->context = z80ex_create(ReadMemory, this, WriteMemory, this, ReadPortCallback, this, WritePortCallback,
                               &port_context, ReadInterruptVector, this);
  Z80EX_CONTEXT* cpu = cpu_->context;
  memory_[kReturnAddress] = kHalt;
  memory_[kStackTop - 2] = kReturnAddress & 0xFF;
  memory_[kStackTop - 1] = kReturnAddress >> 8;
  z80ex_set_reg(cpu, regSP, kStackTop - 2);
  z80ex_set_reg(cpu, regPC, entry->second);
  z80ex_set_reg(cpu, regAF, registers.af);
  z80ex_set_reg(cpu, regBC, registers.bc);
  z80ex_set_reg(cpu, regDE, registers.de);
  z80ex_set_reg(cpu, regHL, registers.hl);
  z80ex_set_reg(cpu, regIX, registers.ix);
  z80ex_set_reg(cpu, regIY, registers.iy);
  z80ex_set_reg(cpu, regIM, 1);
  z80ex_set_reg(cpu, regIFF1, interrupts_on ? 1 : 0);
  z80ex_set_reg(cpu, regIFF2, interrupts_on ? 1 : 0);
  // WritePort logs data writes through this pointer. It is cleared after the run because `result`
  // is local to this call.
  current_ = &result;
  cpu_->cycles = 0;
  // The limit is tested between opcodes, so the last one may run past it. The count includes the
  // RET and the final HALT.
  while (!z80ex_doing_halt(cpu) && cpu_->cycles < cycle_limit) {
    cpu_->cycles += static_cast<std::uint64_t>(z80ex_step(cpu));
  }
  current_ = nullptr;
  result.finished = z80ex_doing_halt(cpu) != 0;
  result.cycles = cpu_->cycles;
  result.interrupts_on = z80ex_get_reg(cpu, regIFF1) != 0;
  result.registers = {z80ex_get_reg(cpu, regAF), z80ex_get_reg(cpu, regBC), z80ex_get_reg(cpu, regDE),
                      z80ex_get_reg(cpu, regHL), z80ex_get_reg(cpu, regIX), z80ex_get_reg(cpu, regIY)};
  return result;
}

void Z80Machine::WritePort(std::uint8_t port, std::uint8_t value, std::uint64_t cycle) {
  if (port == kControlPort) {
    if (!latch_half_) {
      latch_low_ = value;
      latch_half_ = true;
      return;
    }
    latch_half_ = false;
    // The second byte gives the upper six address bits and a two-bit code: 0x00 then 0x7F set
    // address 0x3F00 with code 1. The code is not stored, so a later data write goes to video
    // memory whichever code came before.
    address_ = static_cast<std::uint16_t>(((value & 0x3F) << 8) | latch_low_);
    // Code 0 reads ahead, and the address moves on by one; code 2 writes a register.
    if ((value >> 6) == 0) address_ = (address_ + 1) & 0x3FFF;
    return;
  }
  if (port != kDataPort) return;
  // A data write also drops a half-finished address, so the next control byte counts as a first
  // one.
  latch_half_ = false;
  video_memory_[address_] = value;
  if (current_ != nullptr) current_->data_writes.push_back({cycle, address_, value});
  address_ = (address_ + 1) & 0x3FFF;
}

// Reads return 0 for any port, so a routine waiting for a status bit would run until the cycle
// limit.
std::uint8_t Z80Machine::ReadPort(std::uint8_t port) {
  if (port == kControlPort) latch_half_ = false;  // reading the status resets the latch
  return 0;
}

}  // namespace plenthor::testing

-- Presses the first joypad's directions (the Game Gear's pad) as presses.txt in MAME's working
-- folder spells them, "u" up, "d" down, "l" left, "r" right, each press held 3 frames with 5
-- frames between: the viewer moves one row or column a press where it can.
local function find_field(wanted)
  for _, port in pairs(manager.machine.ioport.ports) do
    for name, field in pairs(port.fields) do
      if name == wanted then return field end
    end
  end
  emu.print_error("no input named " .. wanted)
end
local file = io.open("presses.txt", "r")
local spelled = file:read("a")
file:close()
local buttons = {u = find_field("P1 Up"), d = find_field("P1 Down"), l = find_field("P1 Left"),
                 r = find_field("P1 Right")}
local presses = {}
for letter in spelled:gmatch("[udlr]") do presses[#presses + 1] = buttons[letter] end
local frame = 0
emu.register_frame(function()
  if presses == nil then return end
  frame = frame + 1
  -- The viewer starts within the first frames; the presses begin once it surely runs.
  local step = frame - 30
  if step < 0 then return end
  local press = presses[step // 8 + 1]
  if press == nil then
    -- Done: no reference to an input is kept until MAME exits.
    presses, buttons = nil, nil
    collectgarbage()
    return
  end
  if step % 8 == 0 then press:set_value(1) end
  if step % 8 == 3 then press:clear_value() end
end)

-- Presses the first joypad's directions (the Game Gear's pad) as presses.txt in MAME's working
-- folder spells them, "u" up, "d" down, "l" left, "r" right, each press held 3 frames with 5
-- frames between: the viewer moves one row or column a press where it can. A capital letter
-- holds its direction 18 frames, with 6 between: the viewer moves at once and again after 16
-- frames, its first repeat, and the next (4 frames on) comes after the release.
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
-- Each press: its field, the frame it starts at and the frame it ends at, counted from the first.
local presses = {}
local at = 0
for letter in spelled:gmatch("[udlrUDLR]") do
  local held = letter:match("%u") and 18 or 3
  presses[#presses + 1] = {field = buttons[letter:lower()], from = at, to = at + held}
  at = at + held + (held == 3 and 5 or 6)
end
local frame = 0
local next_press = 1
emu.register_frame(function()
  if presses == nil then return end
  frame = frame + 1
  -- The viewer starts within the first frames; the presses begin once it surely runs.
  local step = frame - 30
  if step < 0 then return end
  local press = presses[next_press]
  if press == nil then
    -- Done: no reference to an input is kept until MAME exits.
    presses, buttons = nil, nil
    collectgarbage()
    return
  end
  if step == press.from then press.field:set_value(1) end
  if step == press.to then
    press.field:clear_value()
    next_press = next_press + 1
  end
end)

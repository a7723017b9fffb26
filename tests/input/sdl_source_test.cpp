// The live source's translation of SDL events (built by hand; no device needed).
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/sdl_input_source.h"

namespace og {
namespace {

// Only the type is chosen here. The caller then fills the union member that belongs to that type,
// such as key for SDL_KEYDOWN or caxis for a controller axis.
SDL_Event make(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// handleEvent only feeds the source. The queries on Input are checked after beginFrame, which
// turns what has arrived since the last frame into the state of the new one.
TEST(SdlSource, KeysIgnoreRepeatsAndFocusLossReleasesThem) {
  SdlInputSource live;
  Input in(&live);
  SDL_Event down = make(SDL_KEYDOWN);
  down.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  live.handleEvent(down);
  // SDL sends repeated key-down events while a key is held, with repeat set. This one lands in the
  // same frame as the real press and must not disturb it.
  down.key.repeat = 1;
  live.handleEvent(down);
  in.beginFrame(0.02f);
  EXPECT_TRUE(in.getKeyDown(KeyCode::LeftShift));
  // No event comes between these two frames: the key stays held, but getKeyDown is true for one
  // frame only.
  in.beginFrame(0.02f);
  EXPECT_TRUE(in.getKey(KeyCode::LeftShift));
  EXPECT_FALSE(in.getKeyDown(KeyCode::LeftShift));

  SDL_Event focus = make(SDL_WINDOWEVENT);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No SDL_KEYUP is sent. The focus event alone must release the key, and it shows up as an
  // ordinary release, so getKeyUp fires as well.
  live.handleEvent(focus);
  in.beginFrame(0.02f);
  EXPECT_FALSE(in.getKey(KeyCode::LeftShift)) << "no key stays stuck after the window loses focus";
  EXPECT_TRUE(in.getKeyUp(KeyCode::LeftShift));
}

TEST(SdlSource, ScancodesMapToNamedKeys) {
  // SDL numbers the digit scancodes 1 to 9 and then 0, on the main row and on the keypad, so a
  // plain offset counted from 0 would pick wrong keys. The cases therefore test 0 and 9 of both
  // groups. An unknown scancode must give KeyCode::None.
  const std::pair<SDL_Scancode, KeyCode> cases[] = {
      {SDL_SCANCODE_A, KeyCode::A},         {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_0, KeyCode::Alpha0},    {SDL_SCANCODE_1, KeyCode::Alpha1},
      {SDL_SCANCODE_9, KeyCode::Alpha9},    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
      {SDL_SCANCODE_KP_9, KeyCode::Keypad9}, {SDL_SCANCODE_F12, KeyCode::F12},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},  {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
      {SDL_SCANCODE_GRAVE, KeyCode::Backquote}, {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
      {SDL_SCANCODE_UNKNOWN, KeyCode::None},
  };
  for (auto [sc, k] : cases) EXPECT_EQ(keyFromScancode(sc), k) << SDL_GetScancodeName(sc);
}

TEST(SdlSource, WindowRequestsAndCoordinates) {
  SdlInputSource live;
  Input in(&live);
  SDL_Event resize = make(SDL_WINDOWEVENT);
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The positions expected below rest on this 800 by 600 size.
  resize.window.data1 = 800;
  resize.window.data2 = 600;
  live.handleEvent(resize);
  SDL_Event f11 = make(SDL_KEYDOWN);
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  live.handleEvent(f11);
  SDL_Event m = make(SDL_MOUSEMOTION);
  m.motion.x = 10;
  m.motion.y = 100;
  m.motion.yrel = 5;  // down the screen
  live.handleEvent(m);
  SDL_Event f = make(SDL_FINGERDOWN);
  f.tfinger.fingerId = 123456789;
  // SDL gives finger positions as fractions of the window, measured from the top left, while mouse
  // positions come in pixels.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.25f;
  live.handleEvent(f);
  live.handleEvent(make(SDL_QUIT));
  in.beginFrame(0.02f);

  // The take calls hand a request over once and clear it, so the second call finds nothing.
  // Several resizes or toggles can't be handled twice by a caller that polls each frame.
  EXPECT_EQ(live.takeResize(), std::make_optional(std::pair{800, 600}));
  EXPECT_EQ(live.takeResize(), std::nullopt);
  EXPECT_TRUE(live.takeFullscreenToggle());
  EXPECT_FALSE(live.takeFullscreenToggle());
  EXPECT_FALSE(live.takeScreenshotRequest());
  EXPECT_TRUE(live.quitRequested());
  // SDL counts y from the top, so 100 becomes 600 - 100 = 500.
  EXPECT_EQ(in.mousePosition(), Vec2(10, 500)) << "origin bottom-left";
  // The 5 pixels of yrel are scaled by 0.1 and change sign, because the y axis is turned over here
  // too.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -0.5f) << "moving down reads negative";
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 0) << "fingers get small ids";
  // x is 0.25 * 800 = 200 and y is (1 - 0.25) * 600 = 450.
  EXPECT_EQ(in.touch(0).position, Vec2(200, 450));
}

TEST(SdlSource, StickDeadZoneAndDirection) {
  SdlInputSource live;
  Input in(&live);
  SDL_Event a = make(SDL_CONTROLLERAXISMOTION);
  a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // 4000 / 32767 is about 0.12, yet the axis must read exactly 0, not a small drift.
  a.caxis.value = 4000;  // inside the dead zone
  live.handleEvent(a);
  in.beginFrame(0.02f);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.f);
  // Full deflection must still reach exactly 1 in spite of the dead zone.
  a.caxis.value = 32767;
  live.handleEvent(a);
  a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's stick y grows downward, so a full pull toward the player reads -1 on Vertical.
  a.caxis.value = 32767;  // pushed toward the player
  live.handleEvent(a);
  in.beginFrame(0.02f);
  EXPECT_EQ(in.getAxis("Horizontal"), 1.f);
  EXPECT_EQ(in.getAxis("Vertical"), -1.f);

  SDL_Event b = make(SDL_CONTROLLERBUTTONDOWN);
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  live.handleEvent(b);
  in.beginFrame(0.02f);
  EXPECT_TRUE(in.getKeyDown(KeyCode::JoystickButton0));
}

// State is kept per controller id and merged when read, so removing controller 1 must drop its
// button and trigger and leave controller 2's input alone.
TEST(SdlSource, ControllersCombineAndAnUnpluggedOneLetsGo) {
  SdlInputSource live;
  Input in(&live);
  auto axis = [&](SDL_JoystickID pad, Uint8 a, Sint16 v) {
    SDL_Event e = make(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = pad;
    e.caxis.axis = a;
    e.caxis.value = v;
    live.handleEvent(e);
  };
  SDL_Event b = make(SDL_CONTROLLERBUTTONDOWN);
  b.cbutton.which = 1;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  live.handleEvent(b);
  axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // 16000 is about 0.49 of full travel. Controller 1 hides it while plugged in, and it shows again
  // after the removal.
  axis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16000);
  // A stick pushed far enough also counts as a key, here PadRightStickLeft.
  axis(2, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  in.beginFrame(0.02f);
  EXPECT_EQ(in.getAxis("Vertical"), 1.f) << "the harder pull of two controllers";
  EXPECT_TRUE(in.getKey(KeyCode::JoystickButton10));
  EXPECT_TRUE(in.getKey(KeyCode::PadRightStickLeft));

  SDL_Event gone = make(SDL_CONTROLLERDEVICEREMOVED);
  gone.cdevice.which = 1;
  live.handleEvent(gone);
  in.beginFrame(0.02f);
  EXPECT_TRUE(in.getKeyUp(KeyCode::JoystickButton10)) << "nothing stays held on a pulled cable";
  EXPECT_NEAR(in.getAxis("Vertical"), 16000.f / 32767.f, 1e-6f) << "the other controller still pulls";
  EXPECT_TRUE(in.getKey(KeyCode::PadRightStickLeft));
}

// A controller plugged in and pulled out while the game runs, through SDL itself: a virtual
// controller stands in for the device.
TEST(SdlSource, AControllerPluggedInWhilePlayingIsOpenedAndItsButtonsArrive) {
  // SDL otherwise drops controller events while the program has no focused window, and this test
  // opens none.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  SdlInputSource live;
  Input in(&live);
  // One turn of a game loop. The update makes SDL queue device changes and input, the loop drains
  // the queue into the source, and beginFrame comes last so that the new frame sees it all.
  auto pump = [&] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) live.handleEvent(e);
    in.beginFrame(0.02f);
  };
  pump();
  ASSERT_EQ(live.padCount(), 0);
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  EXPECT_EQ(live.padCount(), 1) << "opened on its added event";
  // The attach call returns a device index, which has to be turned into an instance id. SDL finds
  // a joystick by that id only once it has been opened, which the source did during the pump
  // above.
  SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(j, nullptr);
  // Virtual button and axis values become events only at the next controller update, inside pump.
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_Y, 1);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  EXPECT_TRUE(in.getKeyDown(KeyCode::JoystickButton3));
  EXPECT_GT(in.getAxis("Vertical"), 0.9f);
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(live.padCount(), 0);
  EXPECT_TRUE(in.getKeyUp(KeyCode::JoystickButton3)) << "pulled out: nothing stays held";
  EXPECT_EQ(in.getAxis("Vertical"), 0.f);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace og

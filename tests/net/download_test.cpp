/*
 * Runs downloads and promotion slots against a local HTTP server, so that slow, missing, oversized
 * and broken answers can be produced at will. The earlier tests look at Download and probeImage
 * alone; the last one fetches pictures for four slots in a scene and runs frames until they
 * settle. local() supplies the download limits that the server's answers are sized against.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>

#include "ads/change_image.h"
#include "ads/promotion_settings.h"
#include "platform/net/download.h"
#include "platform/render/image_probe.h"
#include "platform/render/texture.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_widget.h"
#include "tests/support/local_http_server.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

// Encodes a w by h RGBA picture into a string. The callback appends, so the result is whole
// however many pieces stb hands over; the string travels through the context argument because stb
// takes a plain function pointer.
std::string png(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, pixels.data(), w * 4);
  return out;
}

// Limits small enough to hit quickly: the 200 KiB body of /huge exceeds the 64 KiB cap, and 1.5 s
// ends the stalled answer.
DownloadOptions local() {
  DownloadOptions o;
  o.allowHttp = true;
  o.timeoutMs = 1500;
  o.maxBytes = 64 * 1024;
  return o;
}

TEST(Download, RefusesOtherSchemesAndPlainHttpUnlessAllowed) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://127.0.0.1/x", "gopher://x"}) {
    // A refused scheme fails inside start(), so the state is final without a poll().
    auto d = Download::start(url, DownloadOptions{});
    EXPECT_EQ(d->state(), DownloadState::Failed) << url;
  }
  EXPECT_FALSE(downloadSchemeAllowed("file:///etc/passwd", local()));
  EXPECT_TRUE(downloadSchemeAllowed("http://127.0.0.1/x", local()));
}

TEST(Download, EveryBadAnswerEndsAsAFailureWithinTheTimeOut) {
  LocalHttpServer server({{"/ok", {200, "hello"}},
                          {"/missing", {404, "gone"}},
                          {"/huge", {200, std::string(200 * 1024, 'x')}},
                          {"/stall", {200, "", 0, true}}});
  struct Case {
    const char* path;
    DownloadState state;
    const char* error;
  };
  const Case cases[] = {{"/ok", DownloadState::Done, ""},
                        {"/missing", DownloadState::Failed, "404"},
                        {"/huge", DownloadState::Failed, "larger than"},
                        {"/stall", DownloadState::Failed, ""}};
  for (const Case& c : cases) {
    auto d = Download::start(server.url(c.path), local());
    const auto start = std::chrono::steady_clock::now();
    while (!d->poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(d->state(), c.state) << c.path << ": " << d->error();
    EXPECT_NE(d->error().find(c.error), std::string::npos) << c.path << ": " << d->error();
    EXPECT_LT(took, std::chrono::seconds(6)) << c.path;
    // A failed download hands out no body, even when the server sent one, as it does with the 404.
    if (c.state == DownloadState::Done) EXPECT_EQ(std::string(d->body().begin(), d->body().end()), "hello");
    else EXPECT_TRUE(d->body().empty());
  }
}

TEST(ImageProbe, TakesOnlySanePngAndJpegPictures) {
  const std::string good = png(512, 256);
  auto probe = [](const std::string& s, int maxSide = 4096) {
    return probeImage(reinterpret_cast<const uint8_t*>(s.data()), s.size(), maxSide);
  };
  EXPECT_TRUE(probe(good).ok);
  EXPECT_EQ(probe(good).width, 512);
  EXPECT_FALSE(probe("GIF89a....").ok);
  // Twelve bytes hold the 8-byte PNG signature and the first chunk's length, but not yet the width
  // and height.
  EXPECT_FALSE(probe(good.substr(0, 12)).ok) << "a cut header";
  // The picture is 512 wide, so it passes the default limit of 4096 and fails one of 256.
  EXPECT_FALSE(probe(good, 256).ok) << "over the side limit";
  EXPECT_FALSE(probe("").ok);
}

// Four promotion slots against one server: one picture, one slow, one missing, one garbage.
TEST(PromotionSlots, FetchInParallelAndKeepThePlaceholderOnAnyFailure) {
  LocalHttpServer server({{"/promo1.png", {200, png(512, 256)}},
                          {"/promo2.png", {200, png(64, 32), 1500}},
                          {"/promo4.png", {200, "\x89PNG\r\n\x1a\n garbage"}}});
  SceneRig r;
  r.installAudio();
  PromotionSettings& s = promotionSettings(r.engine);
  s.download = local();
  // Must follow the copy above, which would set the timeout back to 1500 ms, no longer than the
  // slow picture's own 1500 delay.
  s.download.timeoutMs = 8000;  // only the missing and the garbage slot may fail here
  s.images = {server.url("/promo1.png"), server.url("/promo2.png"), server.url("/promo3.png"), server.url("/promo4.png")};

  RawImage* images[4];
  const char* names[4] = {"Promo1", "Promo2", "Promo3", "Promo4"};
  for (int i = 0; i < 4; ++i) {
    auto& o = r.object(names[i]);
    o.addComponent<RectWidget>();
    images[i] = &o.addComponent<RawImage>();
    images[i]->color = Vec4(0.5f);  // the placeholder look
  }
  r.scene->find("Promo1")->addComponent<ChangeImage>();
  r.scene->find("Promo2")->addComponent<ChangeImage2>();
  r.scene->find("Promo3")->addComponent<ChangeImage3>();
  r.scene->find("Promo4")->addComponent<ChangeImage4>();

  const auto start = std::chrono::steady_clock::now();
  bool firstBeforeSecond = false;
  // The 20 s limit turns a slot that never finishes into a failed check instead of a hang.
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    r.frame();
    // Has to be noted while frames run, since at the end both pictures are there and their order
    // is lost.
    if (images[0]->texture && !images[1]->texture) firstBeforeSecond = true;
    // Waiting for the routines as well gives the failing slots time to write the log lines checked
    // below.
    if (images[1]->texture && r.scene->routineCount() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(images[0]->texture);
  EXPECT_EQ(images[0]->texture->width(), 512);
  EXPECT_EQ(r.scene->find("Promo1")->getComponent<RectWidget>()->size, Vec2(512.f, 256.f)) << "sized to the picture";
  EXPECT_TRUE(firstBeforeSecond) << "the slow slot did not hold up the others";
  ASSERT_TRUE(images[1]->texture);
  EXPECT_FALSE(images[2]->texture) << "404 keeps the placeholder";
  EXPECT_FALSE(images[3]->texture) << "garbage keeps the placeholder";
  // Slot 3 fails in the transfer, while slot 4 arrives with status 200 and is refused for its
  // content.
  EXPECT_TRUE(r.engine.log.contains("promotion picture 3 not fetched"));
  EXPECT_TRUE(r.engine.log.contains("promotion picture 4 refused"));
}

}  // namespace
}  // namespace og::test

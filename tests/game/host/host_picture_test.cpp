// Pictures from the host: the slot and "_Vantor_" split, Base64 through the decoder, PNG and
// JPEG, the built-in pictures, and the refusals (caps, bad data, no request) that leave the
// request waiting.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/base64.h"
#include "host/client_ide_system.h"
#include "host/host_picture.h"
#include "engine/render/picture_probe.h"
#include "host_fixture.h"

using namespace deckhand;
using deckhand::testing::HostFixture;
using engine::PictureHeader;
using engine::PictureProbe;

namespace {

enum class Format { Png, Jpeg };

// Makes a one-colour picture and returns its encoded bytes, or an empty vector if encoding failed.
// The colour does not matter to the tests, which look at size, pivot and name.
std::vector<std::uint8_t> EncodePicture(int w, int h, Format format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 10, 255));
  // The memory stream cannot grow, so the buffer must be large enough from the start. The extra
  // 4096 bytes cover headers, which outweigh the pixels in tiny pictures: 2 by 2 is only 16 bytes
  // of pixels.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(w) * h * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 after the stream tells the encoder not to close it; the position read on the next line
  // is the encoded length and needs the stream open.
  int rc = format == Format::Png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 90);
  Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (rc != 0 || size <= 0) return {};
  buffer.resize(static_cast<std::size_t>(size));
  return buffer;
}

std::string B64(const std::vector<std::uint8_t>& bytes) { return Base64::Encode(bytes.data(), bytes.size()); }

// A PNG signature and header that claim a size; no pixel data follows.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> d = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h}) {
    // PNG stores sizes with the highest byte first, so 5000, which is 0x1388, is written as 0, 0,
    // 0x13, 0x88.
    for (int shift = 24; shift >= 0; shift -= 8) d.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  for (std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) d.push_back(b);
  return d;
}

class PictureTest : public HostFixture {
 protected:
  // An answer without a picture still adds an entry, one that holds an empty sprite. The size of
  // this list therefore tells whether the request was answered, and the sprite tells whether a
  // picture came with it.
  std::vector<std::optional<engine::Sprite>> answers;
  void Request(int slot) {
    ClientIdeSystem::Control("CustomizeImg", slot, ImageCallback([this](const engine::Sprite& s) { answers.push_back(s); }));
  }
  void SetUp() override {
    // The base SetUp must come first because it creates the receiver that the built-in pictures
    // are added to.
    HostFixture::SetUp();
    // Built-in pictures for slots 1 and 2.
    for (int i = 0; i < 2; ++i) {
      auto bytes = EncodePicture(4 + i, 4, Format::Png);
      // Slots count from 1 and the array from 0, so the picture at index 0 is named "built-in 1"
      // and serves slot 1.
      receiver->customizeImgArr.push_back(engine::Sprites::FromBytes(bytes.data(), bytes.size(), "built-in " + std::to_string(i + 1)));
    }
  }
};

// Only size, rectangle and pivot are compared, not pixels, since JPEG does not keep colours
// exactly. Unequal sides, such as 7 by 3, would reveal width and height being swapped.
TEST_F(PictureTest, PngAndJpegArriveAsWholeCentredPictures) {
  struct Case {
    Format format;
    int w, h;
  } cases[] = {{Format::Png, 7, 3}, {Format::Jpeg, 16, 8}};
  for (const Case& c : cases) {
    // Emptied for each format so that the first entry is this turn's answer.
    answers.clear();
    Request(1);
    Deliver("callImgArr", "1_Vantor_" + B64(EncodePicture(c.w, c.h, c.format)));
    ASSERT_EQ(answers.size(), 1u);
    const engine::Sprite& s = *answers[0];
    ASSERT_TRUE(s);
    EXPECT_EQ(s.picture->width(), c.w);
    EXPECT_EQ(s.picture->height(), c.h);
    EXPECT_EQ(s.rect.width, static_cast<float>(c.w));
    EXPECT_EQ(s.pivot.x, 0.5f);
    EXPECT_EQ(s.pivot.y, 0.5f);
  }
  EXPECT_TRUE(WasSent("CustomizeImg", "1"));
  EXPECT_TRUE(log.Contains("<color=#fbff11> ============== Cell: CustomizeImg , parame: 1 ============ </color>"));
}

// With nothing after the separator the slot number alone picks the picture: slot 2 gives the
// second entry of the built-in array.
TEST_F(PictureTest, NoPictureDataMeansTheBuiltInOneOfThatSlot) {
  Request(2);
  Deliver("callImgArr", "2_Vantor_");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->name(), "built-in 2");
  EXPECT_TRUE(log.Contains("没有自定义图片使用默认参数"));
}

// Answers are matched by age and not by slot. The first request asked for slot 1 but takes the
// first message, which names slot 2, and so receives "built-in 2".
TEST_F(PictureTest, AnswersGoToTheOldestRequestFirst) {
  std::vector<std::string> order;
  ClientIdeSystem::Control("CustomizeImg", 1, ImageCallback([&](const engine::Sprite& s) { order.push_back("a " + s.name()); }));
  ClientIdeSystem::Control("CustomizeImg", 2, ImageCallback([&](const engine::Sprite& s) { order.push_back("b " + s.name()); }));
  Deliver("callImgArr", "2_Vantor_");
  Deliver("callImgArr", "1_Vantor_");
  EXPECT_EQ(order, (std::vector<std::string>{"a built-in 2", "b built-in 1"}));
}

// Data that decodes but is no picture still counts as an answer: the callback gets an empty sprite
// and the request is used up. Text that fails to decode is refused instead and leaves the request
// waiting.
TEST_F(PictureTest, DataThatIsBase64ButNoPictureAnswersWithNone) {
  Request(1);
  const std::uint8_t text[] = {'h', 'e', 'l', 'l', 'o'};
  Deliver("callImgArr", "1_Vantor_" + Base64::Encode(text, sizeof text));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(*answers[0]);
  EXPECT_TRUE(receiver->ActionIMG.empty());
}

struct RefusalCase {
  const char* name;
  std::string message;
  const char* line;
};

// A single request waits through the whole table. Each row must log its reason once, call nothing
// and leave the queue at one, and a good message at the end must still reach that request.
TEST_F(PictureTest, RefusalsLeaveTheRequestWaiting) {
  // Four letters of Base64 decode to three bytes, so this is the shortest unpadded text that
  // decodes past the cap. With a cap of 10 it would be 10 / 3 + 1 = 4 groups, which is 12 bytes.
  std::string tooManyBytes(((HostPicture::kMaxBytes / 3) + 1) * 4, 'A');
  // The two pictures over the side cap are bare headers without pixel data. Being refused with
  // their exact size in the log shows that the header is judged before decoding is tried.
  const RefusalCase cases[] = {
      {"no separator", "1" + B64(EncodePicture(2, 2, Format::Png)), "no \"_Vantor_\""},
      {"slot not a number", "one_Vantor_", "is not a number"},
      {"slot without built-in picture", "3_Vantor_", "no built-in picture"},
      {"slot zero", "0_Vantor_", "no built-in picture"},
      {"negative slot", "-1_Vantor_", "no built-in picture"},
      {"not Base64", "1_Vantor_@@@@", "not Base64"},
      {"bad padding", "1_Vantor_QQ=A", "not Base64"},
      {"over the byte cap", "1_Vantor_" + tooManyBytes, "over 16 MB"},
      {"over the side cap", "1_Vantor_" + B64(PngHeader(5000, 10)), "5000x10 pixels"},
      {"over the side cap in height", "1_Vantor_" + B64(PngHeader(10, 4097)), "10x4097 pixels"},
  };
  Request(1);
  for (const RefusalCase& c : cases) {
    // Cleared per row so that a count of 1 belongs to this message alone.
    log.Clear();
    Deliver("callImgArr", c.message);
    EXPECT_TRUE(answers.empty()) << c.name;
    EXPECT_EQ(receiver->ActionIMG.size(), 1u) << c.name;
    EXPECT_EQ(log.Count(c.line), 1) << c.name;
  }
  // The request that waited through all of that takes the next good answer.
  Deliver("callImgArr", "1_Vantor_");
  EXPECT_EQ(answers.size(), 1u);
}

// The lack of a request is noticed before the built-in picture is looked up, so the log line about
// using the default must not appear.
TEST_F(PictureTest, AnAnswerWithoutARequestIsRefused) {
  Deliver("callImgArr", "1_Vantor_");
  EXPECT_TRUE(log.Contains("refused: no picture was requested"));
  EXPECT_FALSE(log.Contains("没有自定义图片使用默认参数"));
}

// The side cap itself is still allowed. The height of 2 keeps the test picture small.
TEST_F(PictureTest, AFourThousandPixelSideIsStillTaken) {
  Request(1);
  Deliver("callImgArr", "1_Vantor_" + B64(EncodePicture(HostPicture::kMaxSide, 2, Format::Png)));
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(*answers[0]);
  EXPECT_EQ(answers[0]->picture->width(), HostPicture::kMaxSide);
}

// White space is skipped, even in the middle, but padding must be complete and at the end, and the
// - and _ of the URL alphabet are refused. An empty text is refused as well.
TEST(Base64Test, DecodesStandardTextAndRefusesTheRest) {
  struct Case {
    const char* text;
    Base64::Result result;
    std::string bytes;
  } cases[] = {
      {"aGVsbG8=", Base64::Result::Ok, "hello"},
      {"aGVs\r\nbG8h", Base64::Result::Ok, "hello!"},
      {" aGk= ", Base64::Result::Ok, "hi"},
      {"YQ==", Base64::Result::Ok, "a"},
      {"+/+/", Base64::Result::Ok, "\xfb\xff\xbf"},
      {"", Base64::Result::NotBase64, ""},
      {"aGVsbG8", Base64::Result::NotBase64, ""},
      {"aG=sbG8=", Base64::Result::NotBase64, ""},
      {"Y===", Base64::Result::NotBase64, ""},
      {"aGVs-G8_", Base64::Result::NotBase64, ""},
      {"aGVsbG8=\x80", Base64::Result::NotBase64, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(Base64::Decode(c.text, 100, out), c.result) << c.text;
    // For refused texts the expected bytes are empty, so a decoder that left partial output behind
    // fails here.
    EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
  }
  std::vector<std::uint8_t> out;
  // The limit counts decoded bytes, not letters: these eight letters give five bytes, so 4 is too
  // small and 5 is just enough.
  EXPECT_EQ(Base64::Decode("aGVsbG8=", 4, out), Base64::Result::TooLarge);
  EXPECT_EQ(Base64::Decode("aGVsbG8=", 5, out), Base64::Result::Ok);
}

TEST(Base64Test, EncodingRoundTripsEveryByte) {
  std::vector<std::uint8_t> all;
  // Multiplying by 7, an odd number, runs through all 256 byte values in each block of 256. The
  // total of 769 leaves one byte over after groups of three, so the padded ending is exercised
  // too.
  for (int i = 0; i < 256 * 3 + 1; ++i) all.push_back(static_cast<std::uint8_t>(i * 7));
  std::vector<std::uint8_t> back;
  ASSERT_EQ(Base64::Decode(Base64::Encode(all.data(), all.size()), all.size(), back), Base64::Result::Ok);
  EXPECT_EQ(back, all);
}

// Generated pictures give the true sizes to compare with. Headers that are cut short or claim a
// zero side must come back as Unknown.
TEST(PictureProbeTest, ReadsSizesFromHeadersAndRejectsTheRest) {
  auto png = EncodePicture(9, 5, Format::Png);
  auto jpeg = EncodePicture(12, 6, Format::Jpeg);
  PictureHeader p = PictureProbe::Read(png.data(), png.size());
  EXPECT_EQ(p.format, PictureHeader::Format::Png);
  EXPECT_EQ(p.width, 9);
  EXPECT_EQ(p.height, 5);
  PictureHeader j = PictureProbe::Read(jpeg.data(), jpeg.size());
  EXPECT_EQ(j.format, PictureHeader::Format::Jpeg);
  EXPECT_EQ(j.width, 12);
  EXPECT_EQ(j.height, 6);
  // Cut short anywhere in the header: unknown, never a read past the end.
  for (std::size_t n = 0; n < 24; ++n) {
    EXPECT_EQ(PictureProbe::Read(png.data(), n).format, PictureHeader::Format::Unknown) << n;
  }
  // Twenty bytes hold the start of the JPEG but not yet the segment that carries its size.
  std::vector<std::uint8_t> jpegStart(jpeg.begin(), jpeg.begin() + 20);
  EXPECT_EQ(PictureProbe::Read(jpegStart.data(), jpegStart.size()).format, PictureHeader::Format::Unknown);
  auto zero = PngHeader(0, 5);
  EXPECT_EQ(PictureProbe::Read(zero.data(), zero.size()).format, PictureHeader::Format::Unknown);
}

}  // namespace

// What a shown strip view draws: the strip image stretched so that each
// image pixel is a sharp 2 x 2 block, in the window's palette.

#include <QComboBox>

#include "StripRender.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using StripViewTest = WindowFixture;

TEST_F(StripViewTest, EachImagePixelBecomesATwoByTwoBlock) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      EditTop()->SetCell(column, row, (column * 7 + row) % 5 == 4 ? SpacerCode : static_cast<uint8_t>((column + row) % 6));
  window->SetPalette({7, 1, 2, 3, 4, 6});
  const QImage image = RenderStrip(window->Document().Picture(qf::Strip::Top), window->Palette());
  const QImage shown = Shown(ui->pbxTopBorder);
  ASSERT_EQ(shown.size(), QSize(720, 48));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 720; ++x) ASSERT_EQ(shown.pixel(x, y), image.pixel(x / 2, y / 2)) << x << "," << y;
}

TEST_F(StripViewTest, DrawsAFixturePictureInTheExpectedColours) {
  ui->cboColourA->setCurrentIndex(7);  // Background white
  BorderImage picture = window->Document().Picture(qf::Strip::Bottom);
  for (int column = 0; column < kColumns; ++column) picture.SetCell(column, 0, 2);  // row 0: Colour 2 (red)
  picture.SetCell(0, 1, SpacerCode);                                               // row 1: spacer, then Colour 1
  picture.SetCell(1, 1, 1);
  picture.SetCell(0, 2, 0);  // row 2: Background, then a spacer carrying it
  picture.SetCell(1, 2, SpacerCode);
  picture.SetCell(2, 2, 5);
  window->Document().ReplacePicture(qf::Strip::Bottom, picture);
  ui->pbxBottomBorder->repaint();
  const QImage shown = Shown(ui->pbxBottomBorder);
  const struct {
    int x, y;
    QRgb expected;
  } pixels[] = {{0, 0, qRgb(255, 0, 0)},       {719, 1, qRgb(255, 0, 0)},   {0, 2, qRgb(255, 0, 0)},
                {15, 3, qRgb(255, 0, 0)},      {16, 2, qRgb(0, 0, 255)},    {63, 3, qRgb(0, 0, 255)},
                {64, 2, qRgb(255, 255, 255)},  {0, 4, qRgb(255, 255, 255)}, {48, 5, qRgb(255, 255, 255)},
                {63, 4, qRgb(255, 255, 255)},  {64, 4, qRgb(0, 255, 255)},  {111, 5, qRgb(0, 255, 255)},
                {112, 4, qRgb(255, 255, 255)}, {719, 47, qRgb(255, 255, 255)}};
  for (const auto& p : pixels) EXPECT_EQ(shown.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

}  // namespace
}  // namespace qf::gui::test

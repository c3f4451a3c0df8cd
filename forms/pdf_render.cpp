// PDF rendering of the forms with cairo, in DejaVu Sans Mono (Debian's fonts-dejavu-core),
// which has every code page 437 character. Each character is placed on its printer column,
// so the forms keep their columns whatever the font's own advances are.
#include "forms/pdf_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <exception>
#include <memory>
#include <string_view>

#include "common/version.h"
#include "forms/cairo_handles.h"
#include "platform/core/cp437.h"

namespace tx::forms {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kColumnPt = kPointsPerInch / 10.0;  // 10 characters per inch on Letter
constexpr double kLinePt = kPointsPerInch / 6.0;     // 6 lines per inch
constexpr int kColumnsPerLine = 80;
constexpr double kTopMarginPt = kPointsPerInch / 2.0;
// 80 columns at 10 per inch are 203 mm, wider than A4 allows with 5 mm kept clear on either
// side: there the columns are narrowed to leave 6 mm.
constexpr double kPointsPerMm = kPointsPerInch / 25.4;
constexpr double kLeastSideMarginPt = 6.0 * kPointsPerMm;

double columnPt(Paper paper) {
  const double fitting = (sheetSize(paper).width_pt - 2 * kLeastSideMarginPt) / kColumnsPerLine;
  return fitting < kColumnPt ? fitting : kColumnPt;
}
constexpr const char* kFontFamily = "DejaVu Sans Mono";
// The drill stamp: at most this size, smaller when the text is wider than the form.
constexpr double kStampPt = 12.0;

// Superscript and subscript print at two thirds of the height, raised or lowered.
constexpr double kScriptScale = 2.0 / 3.0;
constexpr double kSuperRise = 0.35;  // of the font size
constexpr double kSubDrop = 0.15;

struct Rgb {
  double r, g, b;
};

// The ESC/P colours in ink tones that stay readable on white paper.
constexpr std::array<Rgb, 7> kInk = {{
    {0.00, 0.00, 0.00},  // black
    {0.80, 0.00, 0.55},  // magenta
    {0.00, 0.55, 0.80},  // cyan
    {0.45, 0.15, 0.70},  // violet
    {0.85, 0.65, 0.00},  // yellow
    {0.85, 0.05, 0.05},  // red
    {0.00, 0.55, 0.20},  // green
}};

cairo_font_face_t* printFont() {
  static cairo_font_face_t* const face = [] {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    FcChar8* family = nullptr;
    if (found == nullptr || FcPatternGetString(found, FC_FAMILY, 0, &family) != FcResultMatch ||
        std::string_view(reinterpret_cast<const char*>(family)) != kFontFamily) {
      if (found != nullptr) {
        FcPatternDestroy(found);
      }
      return static_cast<cairo_font_face_t*>(nullptr);
    }
    cairo_font_face_t* f = cairo_ft_font_face_create_for_pattern(found);
    FcPatternDestroy(found);
    return f;
  }();
  if (face == nullptr) {
    throw FormsError(std::string("the font ") + kFontFamily +
                     " is not installed (Debian package fonts-dejavu-core)");
  }
  return face;
}

// The font size whose character advance is one printer column.
double fontSizeForColumn(cairo_t* cr, double column_pt) {
  cairo_set_font_face(cr, printFont());
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  return column_pt / extents.x_advance;
}

bool sameStyle(const Cell& a, const Cell& b) {
  return a.double_width == b.double_width && a.colour == b.colour && a.script == b.script;
}

class SheetWriter {
 public:
  SheetWriter(cairo_t* cr, const PdfOptions& options)
      : cr_(cr),
        options_(options),
        size_(sheetSize(options.paper)),
        column_pt_(columnPt(options.paper)) {
    font_size_ = fontSizeForColumn(cr, column_pt_);
    cairo_font_extents_t extents;
    cairo_set_font_size(cr, font_size_);
    cairo_font_extents(cr, &extents);
    // Centre the font's full height (where box lines end) on the line.
    baseline_in_line_ = kLinePt / 2 + (extents.ascent - extents.descent) / 2;
    left_pt_ = (size_.width_pt - kColumnsPerLine * column_pt_) / 2;
  }

  // The drill text centred in the top and bottom margins, clear of the form's lines.
  void stamp() {
    if (options_.drill_text.empty()) {
      return;
    }
    const char* text = options_.drill_text.c_str();
    cairo_set_font_size(cr_, kStampPt);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text, &extents);
    const double form_width_pt = kColumnsPerLine * column_pt_;
    if (extents.x_advance > form_width_pt) {
      cairo_set_font_size(cr_, kStampPt * form_width_pt / extents.x_advance);
      cairo_text_extents(cr_, text, &extents);
    }
    const Rgb ink = options_.black ? kInk[kBlack] : kInk[kRed];
    cairo_set_source_rgb(cr_, ink.r, ink.g, ink.b);
    const double x = (size_.width_pt - extents.x_advance) / 2;
    const double middle = -(extents.y_bearing + extents.height / 2);  // baseline to centre
    // Between the form's lines and the 6 mm kept clear at the paper's edge.
    const double form_bottom_pt = kTopMarginPt + linesPerSheet(options_.paper) * kLinePt;
    const double top_centre = (kLeastSideMarginPt + kTopMarginPt) / 2;
    const double bottom_centre = (form_bottom_pt + size_.height_pt - kLeastSideMarginPt) / 2;
    for (double centre : {top_centre, bottom_centre}) {
      cairo_move_to(cr_, x, centre + middle);
      cairo_show_text(cr_, text);
    }
  }

  void line(const FormLine& cells, int line_on_sheet) {
    std::size_t end = cells.size();
    while (end > 0 && (cells[end - 1].covered || cells[end - 1].ch == ' ')) {
      --end;
    }
    const double baseline = kTopMarginPt + line_on_sheet * kLinePt + baseline_in_line_;
    std::size_t start = 0;
    while (start < end) {
      std::size_t stop = start + 1;
      while (stop < end && (cells[stop].covered || sameStyle(cells[stop], cells[start]))) {
        ++stop;
      }
      run(cells, start, stop, baseline);
      start = stop;
    }
  }

 private:
  // Cells [start, stop) of one style, each glyph placed on its own column.
  void run(const FormLine& cells, std::size_t start, std::size_t stop, double baseline) {
    const Cell& style = cells[start];
    std::string utf8;
    std::vector<std::size_t> columns;
    for (std::size_t c = start; c < stop; ++c) {
      if (!cells[c].covered) {
        utf8 += cp437ToUtf8(cells[c].ch);
        columns.push_back(c);
      }
    }
    const double scale = style.script == Script::Normal ? 1.0 : kScriptScale;
    const double height = font_size_ * scale;
    const double width_factor = style.double_width ? 2.0 : 1.0;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, height * width_factor, height);
    cairo_set_font_matrix(cr_, &matrix);
    double y = baseline;
    if (style.script == Script::Super) {
      y -= kSuperRise * font_size_;
    } else if (style.script == Script::Sub) {
      y += kSubDrop * font_size_;
    }
    const double cell_pt = column_pt_ * width_factor;
    const double inset_pt = (cell_pt - cell_pt * scale) / 2;  // a small glyph sits centred
    const Rgb ink = options_.black ? kInk[kBlack] : kInk[style.colour];
    cairo_set_source_rgb(cr_, ink.r, ink.g, ink.b);

    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(
            cairo_get_scaled_font(cr_), 0, y, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
            &glyph_count, &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS) {
      return;
    }
    int g = 0;
    for (int k = 0; k < cluster_count && k < static_cast<int>(columns.size()); ++k) {
      for (int i = 0; i < clusters[k].num_glyphs; ++i, ++g) {
        glyphs[g].x = left_pt_ + static_cast<double>(columns[k]) * column_pt_ + inset_pt;
        glyphs[g].y = y;
      }
    }
    cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count,
                           clusters, cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  cairo_t* cr_;
  PdfOptions options_;
  SheetSize size_;
  double column_pt_;
  double font_size_ = 0;
  double baseline_in_line_ = 0;
  double left_pt_ = 0;
};

}  // namespace

SheetSize sheetSize(Paper paper) {
  if (paper == Paper::A4) {
    return {595.276, 841.890};  // 210 x 297 mm
  }
  return {612.0, 792.0};  // 8.5 x 11 inches
}

int linesPerSheet(Paper paper) {
  return static_cast<int>((sheetSize(paper).height_pt - 2 * kTopMarginPt) / kLinePt);
}

class PdfWriter::Document {
 public:
  Document(const PdfOptions& options, Output output)
      : output_(std::move(output)), per_sheet_(linesPerSheet(options.paper)) {
    printFont();  // a missing font is said before anything is written
    const SheetSize size = sheetSize(options.paper);
    surface_.reset(
        cairo_pdf_surface_create_for_stream(toOutput, this, size.width_pt, size.height_pt));
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                   "Personal TORVEX printed form");
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR,
                                   ("txforms, " + versionText()).c_str());
    cr_.reset(cairo_create(surface_.get()));
    writer_ = std::make_unique<SheetWriter>(cr_.get(), options);
  }

  // A document left unfinished (an error on the way) writes nothing more.
  ~Document() { output_ = nullptr; }

  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void addPage(const FormPage& page) {
    int on_sheet = 0;
    writer_->stamp();
    for (const auto& line : page.lines) {
      if (on_sheet == per_sheet_) {
        cairo_show_page(cr_.get());
        writer_->stamp();
        on_sheet = 0;
      }
      writer_->line(line, on_sheet++);
    }
    cairo_show_page(cr_.get());
    check();
  }

  void finish() {
    writer_.reset();
    cr_.reset();
    cairo_surface_finish(surface_.get());
    check();
  }

 private:
  // Cairo's output callback: an error of the output is kept and said by check().
  static cairo_status_t toOutput(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<Document*>(closure);
    if (self->output_error_ || !self->output_) {
      return CAIRO_STATUS_WRITE_ERROR;
    }
    try {
      self->output_(std::string_view(reinterpret_cast<const char*>(data), length));
      return CAIRO_STATUS_SUCCESS;
    } catch (...) {
      self->output_error_ = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }

  void check() {
    if (output_error_) {
      std::rethrow_exception(output_error_);
    }
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
      throw FormsError(std::string("the PDF could not be made: ") +
                       cairo_status_to_string(cairo_surface_status(surface_.get())));
    }
  }

  Output output_;
  std::exception_ptr output_error_;
  int per_sheet_;
  Surface surface_;
  Context cr_;
  std::unique_ptr<SheetWriter> writer_;
};

PdfWriter::PdfWriter(const PdfOptions& options, Output output)
    : document_(std::make_unique<Document>(options, std::move(output))) {}

PdfWriter::~PdfWriter() = default;

void PdfWriter::addPage(const FormPage& page) {
  document_->addPage(page);
}

void PdfWriter::finish() {
  document_->finish();
}

std::string renderPdf(const PrinterStream& stream, const PdfOptions& options) {
  std::string pdf;
  PdfWriter writer(options, [&pdf](std::string_view bytes) { pdf.append(bytes); });
  for (const auto& page : stream.pages) {
    writer.addPage(page);
  }
  writer.finish();
  return pdf;
}

std::vector<std::uint8_t> glyphsMissingFromFont() {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  Context cr(cairo_create(surface.get()));
  cairo_set_font_face(cr.get(), printFont());
  cairo_set_font_size(cr.get(), 12.0);
  std::vector<std::uint8_t> missing;
  for (int b = 1; b <= 255; ++b) {
    const std::string utf8 = cp437ToUtf8(static_cast<std::uint8_t>(b));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr.get()), 0, 0, utf8.data(),
                                     static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
                                     nullptr, nullptr);
    if (count != 1 || glyphs[0].index == 0) {
      missing.push_back(static_cast<std::uint8_t>(b));
    }
    cairo_glyph_free(glyphs);
  }
  return missing;
}

}  // namespace tx::forms

#include "tools/schiffli/formats/stitch_csv.h"

#include "tools/schiffli/formats/stitch_csv_header.h"
#include "tools/schiffli/formats/stitch_text.h"

void WriteStitchCsv(const Design& design, TextBytes& bytes) {
    static const StitchLayout line = MakeStitchLayout({"", ",", ",", ",", ",", ",", ","}, "\n");
    const std::string& header = CsvHeaderLine();
    bytes.clear();
    bytes.reserve(header.size() + 1 + StitchTextSize(design, 0, design.length(), line));
    bytes += header;
    bytes += '\n';
    AppendStitchText(design, 0, design.length(), line, bytes);
}

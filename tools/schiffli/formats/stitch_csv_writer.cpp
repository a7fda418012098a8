#include "tools/schiffli/formats/stitch_csv.h"

#include "tools/schiffli/formats/stitch_csv_header.h"
#include "tools/schiffli/formats/stitch_text.h"

void WriteStitchCsv(const Design& design, TextBytes& bytes) {
    const std::string& header = CsvHeaderLine();
    bytes.clear();
    bytes.reserve(header.size() + 1 + StitchTextSize(design, 0, design.length(), CsvLineLayout()));
    bytes += header;
    bytes += '\n';
    AppendStitchText(design, 0, design.length(), CsvLineLayout(), bytes);
}

void WriteStitchCsv(const Design& design, const TextSink& out) {
    const std::string header = CsvHeaderLine() + '\n';
    out(header.data(), header.size());
    PutStitchText(design, 0, design.length(), CsvLineLayout(), out);
}

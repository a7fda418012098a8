#include "schiffli/core/saurer_file.h"

#include "schiffli/platform/file_error.h"
#include "schiffli/t15/t15_setting_table.h"

namespace {

// The message of a failure without a text of its own.
const char* standardText(SaurerFileErrorCode code) {
    switch (code) {
    case SaurerFileErrorCode::None: return "";
    case SaurerFileErrorCode::UnknownFormat:
        return "the extension names no machine file format (.t15 or .pat)";
    case SaurerFileErrorCode::CannotRead: return "cannot read the file";
    case SaurerFileErrorCode::CannotWrite: return "cannot write the file";
    case SaurerFileErrorCode::Damaged: return "the file is damaged";
    case SaurerFileErrorCode::NoStitches: return "no stitches could be read";
    case SaurerFileErrorCode::BadSetting: return "a setting is out of range";
    case SaurerFileErrorCode::NoMemory: return "not enough memory";
    }
    return "";
}

// "NUMBER_OF_EMPTY_STITCHES_AFTER_STOP is more than 10000, ..."
std::string settingText(int index) {
    std::string text;
    for (const wchar_t* c = kT15SettingRows[index].key; *c; ++c)
        text += static_cast<char>(*c); // the keys are plain ASCII
    return text.append(" is more than ")
        .append(std::to_string(kT15SettingRows[index].most))
        .append(", more empty records in a row than a machine tape can use");
}

} // namespace

int CSaurerFile::Fail(SaurerFileErrorCode code, const char* detail) {
    m_failure = Failure{code, detail, -1, {}, -1};
    return 0;
}

int CSaurerFile::FailDamaged(long long offset, const char* detail) {
    m_failure = Failure{SaurerFileErrorCode::Damaged, detail, offset, {}, -1};
    return 0;
}

int CSaurerFile::FailFile(SaurerFileErrorCode code, const std::error_code& cause) {
    m_failure = Failure{code, nullptr, -1, cause, -1};
    return 0;
}

SaurerFileError CSaurerFile::LastError() const {
    SaurerFileError error;
    error.code = m_failure.code;
    error.offset = m_failure.offset;
    if (m_failure.setting >= 0)
        error.message = settingText(m_failure.setting);
    else if (m_failure.detail)
        error.message = m_failure.detail;
    else if (!m_failure.cause)
        error.message = standardText(m_failure.code);
    else
        error.message = DescribeFailure(standardText(m_failure.code), m_failure.cause);
    return error;
}

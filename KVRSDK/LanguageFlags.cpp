// The flag pictures of the language codes, shipped as bitmap resources.
#include "KVRSDK/KVRMLString.h"

namespace {

struct Flag {
    const char* code;
    UINT bitmap;
};

// Codes are compared exactly; "SR" and "SRL" share one flag.
constexpr Flag kFlags[] = {
    {"CZ", 990},  {"DE", 991},  {"EN", 992},  {"ES", 993},  {"FR", 994},  {"GR", 995},   {"HE", 996},
    {"HR", 997},  {"HU", 998},  {"ID", 999},  {"IT", 1000}, {"MS", 1001}, {"NL", 1002},  {"PL", 1003},
    {"PT", 1004}, {"RO", 1005}, {"RU", 1006}, {"SE", 1007}, {"SR", 1008}, {"SRL", 1008}, {"ZH", 1009},
    {"LT", 1680}, {"JP", 1705}, {"TR", 1010}, {"DK", 109},  {"AR", 110}};

} // namespace

UINT CKVRMLString::FlagBitmapId(const QString& code) {
    for (const Flag& flag : kFlags) {
        if (code == QLatin1String(flag.code))
            return flag.bitmap;
    }
    return 0;
}

std::unique_ptr<QImage> CKVRMLString::LoadFlagBitmap(const QString& code) {
    auto bitmap = std::make_unique<QImage>();
    const UINT id = FlagBitmapId(code);
    if (id != 0)
        bitmap->load(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    return bitmap;
}

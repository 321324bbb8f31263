/*
 * Gives each test its own folders and environment variables and records message boxes instead of
 * showing them. The constructor prepares the folder and the message script, the helpers add files
 * and settings, and makeTrainer builds the trainer on top. The destructor takes the trainer down
 * before the script.
 */
#include "TrainerFixture.h"

#include "platform/registry/RegistryKey.h"
#include "platform/win/MessageBox.h"
#include "vuruva/VuruvaSettings.h"

#include <filesystem>

namespace vuruvatest {

TrainerFixture::TrainerFixture()
    : m_config("XDG_CONFIG_HOME", m_dir.file("config")), m_temp("TMPDIR", m_dir.file("tmp")) {
    std::filesystem::create_directories(m_dir.path() / "tmp");
    std::filesystem::create_directories(m_dir.path() / "program" / "Languages");
    writeFile("Images/b.png");
    writeFile("Images/A.jpg");
    // The script holds this, so it must not outlive the fixture. It answers each box with OK.
    platform::setMessageBoxScript([this](const platform::MessageBoxRequest& request) {
        m_messages.push_back(request.caption + QStringLiteral(": ") + request.text);
        return IDOK;
    });
}

TrainerFixture::~TrainerFixture() {
    // The trainer goes first, so a box raised while it is destroyed still reaches the script.
    m_trainer.reset();
    platform::setMessageBoxScript({});
}

QString TrainerFixture::folder() const {
    return QString::fromStdString(m_dir.file("program"));
}

void TrainerFixture::writeFile(const std::string& relativePath, const std::string& bytes) const {
    m_dir.write("program/" + relativePath, bytes);
}

void TrainerFixture::writeLanguageFile(const std::string& name, const QString& text) const {
    // The marker FF FE, then each UTF-16 unit low byte first: 'A' becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (const QChar c : text) {
        bytes.push_back(char(c.unicode() & 0xFF));
        bytes.push_back(char(c.unicode() >> 8));
    }
    writeFile("Languages/" + name, bytes);
}

void TrainerFixture::storeSetting(const QString& name, const QByteArray& bytes, int type) const {
    platform::registry::RegistryKey key(vuruva::VuruvaSettingsKeyPath());
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(key.setValue(name, {platform::registry::ValueType(type), bytes}));
}

void TrainerFixture::storeDword(const QString& name, std::uint32_t value) const {
    platform::registry::RegistryKey key(vuruva::VuruvaSettingsKeyPath());
    ASSERT_TRUE(key.setValue(name, platform::registry::RegistryValue::fromDword(value)));
}

vuruva::VuruvaTrainer& TrainerFixture::makeTrainer() {
    // Destroys the old trainer before the new one is built, so two never share the clock.
    // References from earlier calls end here.
    m_trainer.reset();
    vuruva::VuruvaEnvironment environment{folder(), folder()};
    m_trainer = std::make_unique<vuruva::VuruvaTrainer>(environment, m_clock, vuruva::MakeVuruvaSeams());
    return *m_trainer;
}

} // namespace vuruvatest

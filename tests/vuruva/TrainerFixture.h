// A program folder of the trainer's own in a temporary folder: Images with
// a few picture names, Languages for language files, and private settings
// and temporary folders, so a test can start the trainer in process.
#pragma once

#include "ExerciseDriver.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "vuruva/VuruvaTrainer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vuruvatest {

class TrainerFixture : public testing::Test {
protected:
    TrainerFixture();
    ~TrainerFixture() override;

    QString folder() const;
    // Writes a file under the program folder.
    void writeFile(const std::string& relativePath, const std::string& bytes = "x") const;
    // A language file as the build makes them: UTF-16LE with its marker.
    void writeLanguageFile(const std::string& name, const QString& text) const;
    // Stores a settings value as raw bytes of a type.
    void storeSetting(const QString& name, const QByteArray& bytes, int type = 4) const;
    void storeDword(const QString& name, std::uint32_t value) const;

    // A trainer on this folder with the empty seams and the test clock.
    vuruva::VuruvaTrainer& makeTrainer();

    kvrtest::TempDir m_dir;
    kvrtest::ScopedEnv m_config;
    kvrtest::ScopedEnv m_temp;
    TestClock m_clock;
    std::unique_ptr<vuruva::VuruvaTrainer> m_trainer;
    std::vector<QString> m_messages; // message box texts, "caption: text"
};

} // namespace vuruvatest

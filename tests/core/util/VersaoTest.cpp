/*
 * Checks how a dotted version is split into parts, turned into one comparable number, and read
 * from a program file.
 */
#include "core/util/Plataforma.h"
#include "core/util/Versao.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Versao, RetornaParteVersao) {
    // Parts count from 1 and are padded to at least two digits. A part that is missing, not
    // numeric or out of range gives "00", and longer ones are not cut.
    EXPECT_EQ(RetornaParteVersao(1, QStringLiteral("7.2.5.3")), QStringLiteral("07"));
    EXPECT_EQ(RetornaParteVersao(2, QStringLiteral("7.12.5.3")), QStringLiteral("12"));
    EXPECT_EQ(RetornaParteVersao(2, QStringLiteral("7.x.5.3")), QStringLiteral("00"));
    EXPECT_EQ(RetornaParteVersao(4, QStringLiteral("7.2.5")), QStringLiteral("00"));
    EXPECT_EQ(RetornaParteVersao(0, QStringLiteral("7.2.5")), QStringLiteral("00"));
    EXPECT_EQ(RetornaParteVersao(3, QStringLiteral("7.2.105")), QStringLiteral("105"));
}

TEST(Versao, RetornaNumeroVersao) {
    const struct {
        const char* versao;
        qint64 numero;
    } casos[] = {{"7.2.5.3", 7020503}, {"7.2.5", 7020500}, {"7.x.5.3", 7000503}, {"", 0},
                 {"10.0.0.1", 10000001}, {"7.10.0.0", 7100000}};
    for (const auto& c : casos) EXPECT_EQ(RetornaNumeroVersao(QString::fromLatin1(c.versao)), c.numero) << c.versao;
    // Comparable as numbers.
    EXPECT_LT(RetornaNumeroVersao(QStringLiteral("7.9.9.9")), RetornaNumeroVersao(QStringLiteral("7.10.0.0")));
}

TEST(Versao, FileVersionIsTheBuildsOwnForTheSuitesPrograms) {
    const QString propria = Plataforma::GetVersaoSistema();
    EXPECT_EQ(propria.split('.').size(), 4);
    EXPECT_EQ(RetornaVersaoArquivo(QCoreApplication::applicationFilePath()), propria);
    // A file that is not one of the suite's programs has no version.
    QTemporaryDir dir;
    // An empty file with a program's name, so the name alone must not yield a version.
    const QString outro = dir.filePath(QStringLiteral("mirel"));
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(RetornaVersaoArquivo(outro), QString());
    EXPECT_EQ(RetornaVersaoArquivo(QStringLiteral("/bin/sh")), QString());
    EXPECT_EQ(RetornaVersaoArquivo(QStringLiteral("/nao/existe")), QString());
}

}  // namespace

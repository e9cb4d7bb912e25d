// The daily copies' rotation on plain files: which copy each name holds after each close.
#include "maintenance/MotorBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RotacaoCopias : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TNomesCopiaDiaria nomes;
    void SetUp() override { nomes = NomesCopiaDiaria(dir.path() + QStringLiteral("/bdmr.fdb"), 10); }

    static void Escreve(const QString& caminho, const QByteArray& conteudo, const QDate& dia) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.flush();
        f.setFileTime(QDateTime(dia, QTime(18, 0)), QFileDevice::FileModificationTime);
    }
    // One close of the program on `dia`: the copy holds the day's name.
    void Fecha(const QDate& dia, const QByteArray& conteudo) {
        RotacionaCopiasDiarias(nomes, dia, [&](const QString& destino) { Escreve(destino, conteudo, dia); });
    }
    QByteArray Le(const QString& x) const {
        QFile f(nomes.Nome(x));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
    }
    QStringList Arquivos() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(RotacaoCopias, NomesAoLadoDoBancoPorEdicao) {
    EXPECT_EQ(nomes.Nome("_hoj"), dir.path() + QStringLiteral("/bck_Mirel_hoj.fbk"));
    EXPECT_EQ(NomesCopiaDiaria(dir.path() + "/bdmrMult.fdb", 12).Nome("_ont"), dir.path() + QStringLiteral("/bck_Mirel_MULT_ont.fbk"));
}

TEST_F(RotacaoCopias, PrimeiroFechamentoFazSoOHoj) {
    Fecha(QDate(2026, 12, 1), "dia 1");
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("bck_Mirel_hoj.fbk")});
    EXPECT_EQ(Le("_hoj"), QByteArray("dia 1"));
}

TEST_F(RotacaoCopias, DoisFechamentosNoMesmoDiaGuardamOOntDoDiaAnterior) {
    Fecha(QDate(2026, 12, 1), "dia 1");
    Fecha(QDate(2026, 12, 2), "dia 2 manhã");
    EXPECT_EQ(Le("_ont"), QByteArray("dia 1"));
    Fecha(QDate(2026, 12, 2), "dia 2 tarde");
    EXPECT_EQ(Le("_hoj"), QByteArray("dia 2 tarde"));
    EXPECT_EQ(Le("_ont"), QByteArray("dia 1"));
    EXPECT_FALSE(QFileInfo::exists(nomes.Nome("_1")));
    EXPECT_FALSE(QFileInfo::exists(nomes.Nome("_2")));
}

TEST_F(RotacaoCopias, QuinzeCom30DiasViraTrinta) {
    const QDate hoje(2026, 12, 31);
    Escreve(nomes.Nome("_15"), "quinze", hoje.addDays(-30));
    Escreve(nomes.Nome("_30"), "trinta antigo", hoje.addDays(-60));
    Escreve(nomes.Nome("_3"), "tres", hoje.addDays(-5));
    Fecha(hoje, "hoje");
    EXPECT_EQ(Le("_30"), QByteArray("quinze"));
    EXPECT_EQ(QFileInfo(nomes.Nome("_30")).lastModified().date(), hoje.addDays(-30));  // a copy keeps its source's date
    EXPECT_EQ(Le("_15"), QByteArray("quinze"));  // 3 is 5 days old: not yet 15
    EXPECT_EQ(Le("_hoj"), QByteArray("hoje"));
}

TEST_F(RotacaoCopias, QuinzeCom29DiasFica) {
    const QDate hoje(2026, 12, 31);
    Escreve(nomes.Nome("_15"), "quinze", hoje.addDays(-29));
    Escreve(nomes.Nome("_30"), "trinta antigo", hoje.addDays(-60));
    Fecha(hoje, "hoje");
    EXPECT_EQ(Le("_30"), QByteArray("trinta antigo"));
}

TEST_F(RotacaoCopias, FalhaDaCopiaDeixaOsNomesAnteriores) {
    Fecha(QDate(2026, 12, 1), "dia 1");
    EXPECT_THROW(RotacionaCopiasDiarias(nomes, QDate(2026, 12, 2), [](const QString&) { throw std::runtime_error("falhou"); }),
                 std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(nomes.Nome("_hoj")));
    EXPECT_EQ(Le("_1"), QByteArray("dia 1"));
}

}  // namespace

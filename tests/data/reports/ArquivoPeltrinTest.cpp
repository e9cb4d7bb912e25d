// The partner exchange file "Peltrin.txt" on a small farm written for it: byte for byte against
// a file written by hand (header, tabs, CR LF, "." for what does not exist, dates yyyy-mm-dd,
// entry order), the current cycle only, a partial and a final weaning both added with the later
// date, the farrowing counted once; no active sow and failed writes leave the older file alone.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLArquivoPeltrin.h"
#include "support/RebanhoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Sow A (P-001, entry 10/01/2024, parity 2): cycle 1 by boar R09; cycle 2 covered 10/07/2024
//   and again 01/08/2024 by R01, farrowed 23/11/2024 (13 alive, 1 stillborn, 1 mummified),
//   weaned 3 on 05/12 (partial) and 9 on 14/12: 12 weaned, weaning 2024-12-14. Week of
//   01/08/2024: (213 - 3 + 7) / 7 = 31.
// Sow B (no second identification, entry 01/03/2024, parity 1): covered 15/01/2025 by R01,
//   nothing else: week (14 - 2 + 7) / 7 = 2.
// Sow C (P-003, entry 20/05/2024, parity 0): no covering.
// Not in the file: a sold sow of farm 1 and a sow of farm 2.
class ArquivoPeltrin : public ::testing::Test {
protected:
    void SetUp() override {
        empresa = vdAplicacao.GetEmpresa();
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        const int r09 = r.InsereReprodutor(QStringLiteral("R09"), QDate(2023, 6, 1));
        r.R1 = r.InsereReprodutor(QStringLiteral("R01"), QDate(2024, 1, 5));
        const int a = matriz(QStringLiteral("A1"), QStringLiteral("'P-001'"), QDate(2024, 1, 10), 2);
        const int b = matriz(QStringLiteral("B1"), QStringLiteral("NULL"), QDate(2024, 3, 1), 1);
        matriz(QStringLiteral("C1"), QStringLiteral("'P-003'"), QDate(2024, 5, 20), 0);
        const int vendida = matriz(QStringLiteral("D1"), QStringLiteral("'P-004'"), QDate(2023, 1, 1), 1);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(vendida));
        matriz(QStringLiteral("E1"), QStringLiteral("'P-005'"), QDate(2023, 1, 1), 0, 2);

        const int r1 = r.R1;
        r.R1 = r09;
        const int c1 = r.InsereCobertura(a, 1, QDate(2024, 2, 1));
        r.InserePartos(a, c1, 1, QDate(2024, 5, 26), 11);
        r.InsereDesmame(a, c1, 1, QDate(2024, 6, 16), 10);
        r.R1 = r1;
        r.InsereCobertura(a, 2, QDate(2024, 7, 10));
        const int c2 = r.InsereCobertura(a, 2, QDate(2024, 8, 1));
        const int parto = r.InserePartos(a, c2, 2, QDate(2024, 11, 23), 13);
        r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = 1, nuMumificado = 1 WHERE cdParto = %1").arg(parto));
        r.InsereDesmame(a, c2, 2, QDate(2024, 12, 5), 3, true);
        r.InsereDesmame(a, c2, 2, QDate(2024, 12, 14), 9);
        r.InsereCobertura(b, 1, QDate(2025, 1, 15));
        r.InsereCobertura(vendida, 1, QDate(2023, 3, 1));
    }
    void TearDown() override {
        ContextoGranja = TGlobaisGranja();
        vdAplicacao.SetEmpresa(empresa);
    }
    int matriz(const QString& id1, const QString& id2, const QDate& entrada, int ciclos, int granja = 1) {
        const int k = r.InsereMatriz(id1, entrada, granja);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET Id2 = %1, nuCiclos = %2 WHERE cdMatriz = %3").arg(id2).arg(ciclos).arg(k));
        return k;
    }

    static QByteArray esperado() {
        return QByteArray("SowId\tAltId\tEntryDate\tParity\tServGroup\tServDate\tBoar\tFarrowDate\tLiveBorn\tDeadBorn\tWeanDate\tWeaned\r\n"
                          "P-001\t.\t2024-01-10\t2\t31\t2024-08-01\tR01\t2024-11-23\t13\t2\t2024-12-14\t12\r\n"
                          "\t.\t2024-03-01\t1\t2\t2025-01-15\tR01\t.\t.\t.\t.\t.\r\n"
                          "P-003\t.\t2024-05-20\t0\t.\t.\t.\t.\t.\t.\t.\t.\r\n");
    }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    TvdQuery q{&r.Conexao()};
    QTemporaryDir pasta;
    QString empresa;
};

TEST_F(ArquivoPeltrin, ArquivoIgualAoEscritoAMao) {
    ASSERT_TRUE(TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(q, pasta.path() + QLatin1Char('/')));
    EXPECT_EQ(QString::fromLatin1(le(pasta.filePath(QStringLiteral("Peltrin.txt")))).toStdString(), QString::fromLatin1(esperado()).toStdString());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("Peltrin.txt")});  // no temporary left

    // a folder typed without its separator still writes inside it, over the older file
    grava(pasta.filePath(QStringLiteral("Peltrin.txt")), "antigo");
    ASSERT_TRUE(TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(q, pasta.path()));
    EXPECT_EQ(QString::fromLatin1(le(pasta.filePath(QStringLiteral("Peltrin.txt")))).toStdString(), QString::fromLatin1(esperado()).toStdString());
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("Peltrin.txt")));
}

TEST_F(ArquivoPeltrin, SemMatrizAtivaNaoGrava) {
    grava(pasta.filePath(QStringLiteral("Peltrin.txt")), "antigo");
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'M' WHERE cdEmpresa = 1"));
    EXPECT_FALSE(TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(q, pasta.path()));
    EXPECT_EQ(le(pasta.filePath(QStringLiteral("Peltrin.txt"))), QByteArray("antigo"));
}

// A write that cannot be done raises the error and leaves the older file as it was.
TEST_F(ArquivoPeltrin, FalhaDeGravacaoPreservaArquivoAnterior) {
    EXPECT_THROW(TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(q, pasta.filePath(QStringLiteral("nao-existe"))), EvdErro);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nao-existe/Peltrin.txt"))));
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    const QString protegida = pasta.filePath(QStringLiteral("protegida"));
    ASSERT_TRUE(QDir().mkpath(protegida));
    grava(protegida + QStringLiteral("/Peltrin.txt"), "antigo");
    QFile::setPermissions(protegida, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(q, protegida), EvdErro);
    QFile::setPermissions(protegida, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(le(protegida + QStringLiteral("/Peltrin.txt")), QByteArray("antigo"));
}

}  // namespace

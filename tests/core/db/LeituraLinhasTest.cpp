// Rows read straight from the client API give what the driver's values give, inside the
// connection's transaction, and a failed fetch is an error, never the end of the rows.
#include "core/db/LeituraLinhas.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

void criaTabela(TvdConnection& c) {
    c.ExecutaComando(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, PEQUENO SMALLINT, GRANDE BIGINT, DIA DATE, "
                                    "MOMENTO TIMESTAMP, FLAG VARCHAR(1), SIGLA CHAR(3), NOME VARCHAR(20), VALOR NUMERIC(9,2))"));
    c.ExecutaComando(QStringLiteral("INSERT INTO T VALUES (1, -7, 3000000000, '2025-03-09', '1899-12-30 23:59:00', 'M', 'ÁÉ', "
                                    "'Leitoa Ânfora ', 12.5)"));
    c.ExecutaComando(QStringLiteral("INSERT INTO T VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    c.ExecutaComando(QStringLiteral("INSERT INTO T VALUES (3, 0, 0, '1858-11-17', '2100-01-01 00:00:00', '', 'x', '', 0)"));
}

const QString kTodas = QStringLiteral("SELECT ID, PEQUENO, GRANDE, DIA, MOMENTO, FLAG, SIGLA, NOME, VALOR FROM T ORDER BY ID");

TEST(LeituraLinhas, CadaTipoComoODriverODa) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    criaTabela(banco.Conexao());

    // the driver's own values for the same statement
    std::vector<std::vector<QVariant>> doDriver;
    QSqlQuery q = banco.Conexao().Executa(kTodas);
    while (q.next()) {
        doDriver.emplace_back();
        for (int i = 0; i < 9; ++i) doDriver.back().push_back(q.value(i));
    }
    ASSERT_EQ(doDriver.size(), 3u);

    int n = 0;
    int linhasAvisadas = -1;
    QObject::connect(&banco.Conexao(), &TvdConnection::ExecuteComplete, [&](int k) { linhasAvisadas = k; });
    ParaCadaLinha(banco.Conexao(), kTodas, QStringLiteral("Teste"), [&](const TLinhaLida& l) {
        const auto& d = doDriver[size_t(n++)];
        for (int i = 0; i < 9; ++i) EXPECT_EQ(l.Nulo(i), d[i].isNull()) << "linha " << n << " coluna " << i;
        for (int i : {0, 1}) EXPECT_EQ(l.Inteiro(i), d[i].toInt()) << "linha " << n << " coluna " << i;
        for (int i : {3, 4}) EXPECT_EQ(l.Dia(i), d[i].isNull() ? 0 : d[i].toDate().toJulianDay()) << "linha " << n << " coluna " << i;
        for (int i : {5, 6, 7}) EXPECT_EQ(l.Texto(i), d[i].toString()) << "linha " << n << " coluna " << i;
    });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(linhasAvisadas, 3);

    // the literal values, so that the driver and the reader cannot be wrong together
    ParaCadaLinha(banco.Conexao(), kTodas + QStringLiteral(" ROWS 1"), QStringLiteral("Teste"), [&](const TLinhaLida& l) {
        EXPECT_EQ(l.Inteiro(1), -7);
        EXPECT_EQ(l.Dia(3), QDate(2025, 3, 9).toJulianDay());
        EXPECT_EQ(l.Dia(4), QDate(1899, 12, 30).toJulianDay());
        // (the flags are VARCHAR(1), as in the farm's tables; a CHAR comes padded, by both)
        EXPECT_EQ(l.Texto(5), QStringLiteral("M"));
        EXPECT_EQ(l.Texto(7), QStringLiteral("Leitoa Ânfora "));
        // a whole-number read of a column with decimals is a mistake of the reader, said so
        try {
            l.Inteiro(8);
            ADD_FAILURE() << "NUMERIC(9,2) lido como inteiro";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("A coluna 8 (tipo 496) não é um número inteiro."));
        }
        EXPECT_THROW(l.Dia(7), EvdErro);
        EXPECT_THROW(l.Texto(1), EvdErro);
        EXPECT_THROW(l.Nulo(9), EvdErro);
    });
}

// The rows the connection's open transaction wrote are read, as the driver reads them.
TEST(LeituraLinhas, LeNaTransacaoDaConexao) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    criaTabela(banco.Conexao());
    banco.Conexao().BeginTrans();
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO T (ID, PEQUENO) VALUES (4, 44)"));
    std::vector<qint32> ids;
    ParaCadaLinha(banco.Conexao(), QStringLiteral("SELECT ID FROM T ORDER BY ID"), QStringLiteral("Teste"),
                  [&](const TLinhaLida& l) { ids.push_back(l.Inteiro(0)); });
    banco.Conexao().RollbackTrans();
    EXPECT_EQ(ids, (std::vector<qint32>{1, 2, 3, 4}));
}

// A value the database cannot give while fetching stops the read with its message.
TEST(LeituraLinhas, FalhaAoBuscarUmaLinhaLanca) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    criaTabela(banco.Conexao());
    int lidas = 0;
    try {
        ParaCadaLinha(banco.Conexao(), QStringLiteral("SELECT CAST(NOME AS INTEGER) FROM T WHERE ID = 1"), QStringLiteral("LeTeste"),
                      [&](const TLinhaLida&) { ++lidas; });
        ADD_FAILURE() << "a conversão impossível não foi recusada";
    } catch (const EvdErroBanco& e) {
        EXPECT_EQ(e.Operacao(), QStringLiteral("LeTeste"));
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("conversion error"), Qt::CaseInsensitive)) << qPrintable(e.Mensagem());
    }
    EXPECT_EQ(lidas, 0);
    // and the connection goes on
    int n = 0;
    ParaCadaLinha(banco.Conexao(), kTodas, QStringLiteral("Teste"), [&](const TLinhaLida&) { ++n; });
    EXPECT_EQ(n, 3);
}

}  // namespace

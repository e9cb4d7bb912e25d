/*
 * Checks the text written when table rows become SQL scripts, and the running of an outside
 * program whose output is searched for error marks. Two writers are compared over the same values:
 * the insert writer puts dates as month/day/year and writes nothing for a table without rows,
 * while the export writer puts year.month.day and ends with a COMMIT. The last tests feed
 * TContadorMarcador output in pieces and run real commands through ExecutaPrompt, which adds the
 * marks it finds to the caller's count.
 */
#include "TabelasAccessTeste.h"
#include "core/util/Excecoes.h"
#include "maintenance/conversao/ScriptsConversao.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace AccessTeste;

namespace {
// One row meets the main formatting cases at once: an apostrophe to double, a fraction, a date at
// midnight written without its time, a date with a time, a boolean and a null.
TTabelaAccess LinhaMista() {
    return Tabela("t",
                  {Campo("nome", TTipoCampoJet::Texto), Campo("peso", TTipoCampoJet::Duplo), Campo("dia", TTipoCampoJet::DataHora),
                   Campo("hora", TTipoCampoJet::DataHora), Campo("ativo", TTipoCampoJet::Booleano), Campo("obs", TTipoCampoJet::Memo)},
                  {{QStringLiteral("O'Brien"), 12.5, DataHora(2024, 3, 15), DataHora(2024, 3, 15, 14, 30), true, QVariant()}});
}

// The machine's locale is put back after the test.
class LocaleBrasil {
public:
    // The old default is saved in the initializer, before the body replaces it.
    LocaleBrasil() : m_antes(QLocale()) { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~LocaleBrasil() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};
}  // namespace

TEST(ScriptInsert, LinhaComCadaTipo) {
    // This locale writes 12,5 and puts the day first, so the expected text proves that the script
    // does not follow the default locale.
    LocaleBrasil locale;
    EXPECT_EQ(TextoScriptInsert(LinhaMista(), "t"),
              QStringLiteral("INSERT INTO t\n  (nome, peso, dia, hora, ativo, obs)\nVALUES\n"
                             "  ('O''Brien', 12.5, '03/15/2024', '03/15/2024 14:30:00', 'S', NULL);\n\n"));
}

// Holds one value with the text expected from each writer. The two texts differ only in the date
// cases.
struct CasoValor {
    const char* nome;
    TTipoCampoJet tipo;
    QVariant valor;
    const char* insert;
    const char* exportacao;
};

class ValorScript : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ValorScript, NosDoisEscritores) {
    const CasoValor& c = GetParam();
    const TCampoAccess campo{QStringLiteral("c"), c.tipo};
    EXPECT_EQ(ValorScriptInsert(campo, c.valor), QString::fromUtf8(c.insert));
    EXPECT_EQ(ValorScriptExportacao(campo, c.valor), QString::fromUtf8(c.exportacao));
}

// An apostrophe is doubled and a backquote kept. The money text "1234,5000" only has its comma
// turned into a point, keeping all four decimals. A boolean may arrive as the text "True" and
// still gives 'S'. Day 1899-12-30 at midnight is written as a date alone, and at 8:00 with its
// time, so a value that holds only a time of day keeps that base date.
INSTANTIATE_TEST_SUITE_P(
    Conversao, ValorScript,
    ::testing::Values(CasoValor{"nulo", TTipoCampoJet::InteiroLongo, QVariant(), "NULL", "NULL"},
                      CasoValor{"texto_com_crase", TTipoCampoJet::Texto, QStringLiteral("a`b'c"), "'a`b''c'", "'a`b''c'"},
                      CasoValor{"acento", TTipoCampoJet::Memo, QStringLiteral("Avaliação"), "'Avaliação'", "'Avaliação'"},
                      CasoValor{"inteiro_negativo", TTipoCampoJet::InteiroLongo, qint64(-1), "-1", "-1"},
                      CasoValor{"byte", TTipoCampoJet::Byte, qint64(7), "7", "7"},
                      CasoValor{"moeda_com_virgula", TTipoCampoJet::Moeda, QStringLiteral("1234,5000"), "1234.5000", "1234.5000"},
                      CasoValor{"decimal", TTipoCampoJet::Numerico, QStringLiteral("-0.25"), "-0.25", "-0.25"},
                      CasoValor{"duplo_pequeno", TTipoCampoJet::Duplo, 0.1, "0.1", "0.1"},
                      CasoValor{"simples_zero", TTipoCampoJet::Simples, 0.0, "0", "0"},
                      CasoValor{"falso", TTipoCampoJet::Booleano, false, "'N'", "'N'"},
                      CasoValor{"verdadeiro_texto", TTipoCampoJet::Booleano, QStringLiteral("True"), "'S'", "'S'"},
                      CasoValor{"data_zero", TTipoCampoJet::DataHora, DataHora(1899, 12, 30), "'12/30/1899'", "'1899.12.30'"},
                      CasoValor{"hora_do_dia", TTipoCampoJet::DataHora, DataHora(1899, 12, 30, 8, 0), "'12/30/1899 08:00:00'",
                                "'1899.12.30 08:00:00'"},
                      CasoValor{"binario", TTipoCampoJet::OLE, QByteArray("\x01\xff", 2), "x'01ff'", "x'01ff'"}),
    [](const ::testing::TestParamInfo<CasoValor>& i) { return std::string(i.param.nome); });

TEST(ScriptInsert, NomeLongoCortadoA31) {
    const QString longo = QStringLiteral("cdCampoComUmNomeMuitoLongoDeQuarentaLetr");
    ASSERT_EQ(longo.size(), 40);
    // The second name has 31 + 1 = 32 characters, just over the limit. Both names shorten to the
    // same 31 characters, which is why %1 stands twice in the expected texts.
    const TTabelaAccess t = Tabela("t", {{longo, TTipoCampoJet::InteiroLongo}, {longo.left(31) + "X", TTipoCampoJet::InteiroLongo}},
                                   {{qint64(1), qint64(2)}});
    const QString cortado = longo.left(31);
    EXPECT_EQ(TextoScriptInsert(t, "t"), QStringLiteral("INSERT INTO t\n  (%1, %1)\nVALUES\n  (1, 2);\n\n").arg(cortado));
    EXPECT_EQ(TextoScriptExportacao(t, "t"), QStringLiteral("INSERT INTO t (%1, %1) VALUES (1, 2);\nCOMMIT;\n").arg(cortado));
}

// A bad name is refused with an error, not quoted or repaired, and this holds for the table's name
// as well as for the columns.
TEST(ScriptInsert, NomesQueNaoSaoIdentificadoresRecusados) {
    const TTabelaAccess campo = Tabela("t", {{QStringLiteral("a); DROP TABLE x; --"), TTipoCampoJet::InteiroLongo}}, {{qint64(1)}});
    EXPECT_THROW(TextoScriptInsert(campo, "t"), EvdErro);
    EXPECT_THROW(TextoScriptExportacao(campo, "t"), EvdErro);
    EXPECT_THROW(TextoScriptInsert(Tabela("t", {Campo("a")}, {{qint64(1)}}), "t x"), EvdErro);
    // a number field holding anything but a number never reaches the script
    EXPECT_THROW(ValorScriptInsert({QStringLiteral("v"), TTipoCampoJet::Moeda}, QStringLiteral("1); DELETE FROM t")), EvdErro);
}

TEST(ScriptInsert, ArquivoRecriadoEVazioSemLinhas) {
    TAmbienteTeste ambiente;
    const QString caminho = ambiente.Arquivo("t.txt");
    ambiente.EscreveArquivo("t.txt", "conteúdo antigo que não pode ficar");
    GeraScriptInsert(LinhaMista(), caminho, "t");
    EXPECT_EQ(ambiente.LeArquivo("t.txt"), TextoScriptInsert(LinhaMista(), "t"));
    // The first argument picks the writer: true for insert, false for export. With no rows the
    // insert writer must still empty the file that holds the previous script, and the export
    // writer leaves just its COMMIT.
    GeraScript(true, Tabela("t", {Campo("a")}), caminho, "t");
    EXPECT_EQ(ambiente.LeArquivo("t.txt"), QString());
    GeraScript(false, Tabela("t", {Campo("a")}), caminho, "t");
    EXPECT_EQ(ambiente.LeArquivo("t.txt"), QStringLiteral("COMMIT;\n"));
    // A missing folder is not created: the call raises an error.
    EXPECT_THROW(GeraScriptInsert(LinhaMista(), ambiente.Arquivo("nao/existe/t.txt"), "t"), EvdErro);
}

// The parts are successive pieces of one output, and the total is what the counter must hold after
// the last of them.
struct CasoMarcador {
    const char* nome;
    QList<QByteArray> partes;
    int total;
};

class ContadorMarcador : public ::testing::TestWithParam<CasoMarcador> {};

TEST_P(ContadorMarcador, ContaCadaMarca) {
    // One counter takes all the pieces, since it must remember the start of a mark between calls
    // to Le.
    TContadorMarcador contador;
    for (const QByteArray& p : GetParam().partes) contador.Le(p);
    EXPECT_EQ(contador.Total(), GetParam().total);
}

// Output can be cut anywhere, so "After li" followed by "ne 3" must count once. In the last case
// the mark is complete in the first piece, and neither the empty piece nor "0 in file" may count
// it again.
INSTANTIATE_TEST_SUITE_P(
    Conversao, ContadorMarcador,
    ::testing::Values(CasoMarcador{"nenhuma", {"Statement failed\n", "SQL error\n"}, 0},
                      CasoMarcador{"uma", {"violation\nAfter line 3 in file a.txt\n"}, 1},
                      CasoMarcador{"duas_na_mesma_parte", {"After line 3\nAfter line 9\n"}, 2},
                      CasoMarcador{"partida_em_duas", {"erro\nAfter li", "ne 3 in file a.txt\n"}, 1},
                      CasoMarcador{"partida_em_tres", {"Af", "ter l", "ine 3"}, 1},
                      CasoMarcador{"partida_e_inteira", {"After line 1 After", " line 2"}, 2},
                      CasoMarcador{"sem_contar_duas_vezes", {"After line 1", "", "0 in file"}, 1}),
    [](const ::testing::TestParamInfo<CasoMarcador>& i) { return std::string(i.param.nome); });

TEST(ExecutaPrompt, LeSaidaNaPastaEContaErros) {
    TAmbienteTeste ambiente;
    ambiente.EscreveArquivo("saida.txt", "Statement failed\nAfter line 4 in file x\nok\nAfter line 9 in file x\n");
    // Starting at 3 shows that the count is added to, not replaced: the two marks in the file make
    // 5.
    int erros = 3;
    // The bare file name is found only because the command runs in the given folder.
    const QString saida = ExecutaPrompt("cat", {"saida.txt"}, ambiente.Pasta(), erros);
    EXPECT_EQ(saida, ambiente.LeArquivo("saida.txt"));
    EXPECT_EQ(erros, 5);
    // an argument stays one argument: no command interpreter reads it
    erros = 0;
    // A shell would have split this at the semicolon and run echo twice, giving two lines. One
    // line holding the semicolon comes back, and both marks in it are counted.
    EXPECT_EQ(ExecutaPrompt("echo", {"After line 1; echo After line 2"}, ambiente.Pasta(), erros),
              QStringLiteral("After line 1; echo After line 2\n"));
    EXPECT_EQ(erros, 2);
    erros = 7;
    // A program that cannot be started raises no error here: the output is empty and the count
    // stays at 7.
    EXPECT_EQ(ExecutaPrompt(ambiente.Arquivo("programa-que-nao-existe"), {}, ambiente.Pasta(), erros), QString());
    EXPECT_EQ(erros, 7);
}

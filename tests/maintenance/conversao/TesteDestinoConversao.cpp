/*
 * Covers the Firebird end of the conversion: scripts built from Access rows are run by isql and
 * the tables read back, and the controller's own steps are run on small databases. The
 * ScriptsNoIsql fixture holds one set of source rows and one set of expected rows, so both script
 * writers answer to the same result. A script is written to disk, RodaIsql closes the test's
 * connection, runs the script and reconnects, and ComparaLinhas checks what arrived. The later
 * tests repeat the table creation and the cause links to show that a second run adds nothing.
 */
#include "ArquivoJetTeste.h"
#include "TabelasAccessTeste.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"
#include "maintenance/conversao/ScriptsConversao.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace AccessTeste;

namespace {
// Copies the whole result into memory, row by row and in the order of the SELECT, so it stays
// usable after the query is gone. No rows gives an empty list; callers that chain first().first()
// therefore need a query that yields a row in any case, such as COUNT(*).
QList<QList<QVariant>> Linhas(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    QList<QList<QVariant>> linhas;
    for (int r = 0; r < q.RecordCount(); ++r) {
        QList<QVariant> l;
        for (int i = 0; i < q.FieldCount(); ++i) l << q.Valor(r, i);
        linhas << l;
    }
    return linhas;
}

// Kept apart from Executa because Firebird lets a new table be used by other statements only after
// the DDL is committed.
void ExecutaDDL(TvdConnection& c, const QString& sql) { ExecutaDDLTransacaoPropria(c, sql); }

// Runs one data command and commits it at once, so the rows are there for later statements and for
// isql. An exception in the command skips the Commit.
void Executa(TvdConnection& c, const QString& sql) {
    TEscopoTransacao e(c);
    c.ExecutaComando(sql);
    e.Commit();
}

// An empty database with two tables of one layout, one for each writer.
class ScriptsNoIsql : public ::testing::Test {
protected:
    // Both tables share the layout so that a single Esperadas() serves both. The primary key on cd
    // is also what makes the server refuse duplicate rows in the error count test.
    void SetUp() override {
        for (const char* t : {"TPROPRIO", "TEXPORTA"})
            ExecutaDDL(banco.Conexao(), QStringLiteral("CREATE TABLE %1 (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(40), "
                                                       "peso DOUBLE PRECISION, valor NUMERIC(15,4), dia DATE, hora TIMESTAMP, "
                                                       "ativo CHAR(1), obs BLOB SUB_TYPE TEXT, bin BLOB SUB_TYPE BINARY)")
                                            .arg(QLatin1String(t)));
    }
    // Runs the script with isql while the test's connection is closed (the embedded engine holds the file alone).
    int RodaIsql(const QString& script, QString* saida = nullptr) {
        banco.Conexao().Close();
        int erros = 0;
        // ExecutaPrompt returns the output as text and gives the error count through its last
        // argument; the text serves as the failure message in the tests.
        const QString texto = ExecutaPrompt(ProgramaIsql(), ArgumentosIsql(script, banco.Caminho()), ambiente.Pasta(), erros);
        if (saida) *saida = texto;
        // Reconnects before returning, so that the callers can query the result straight away.
        banco.Conexao().Open();
        return erros;
    }
    // The source rows for both writers, picked for values that are hard to put in a script: a
    // quote inside a text, backticks and accents, a currency with a decimal comma, semicolons and
    // comment marks inside a string, a line break in a memo, -1e20 and nulls. The byte array is
    // given its length of 3 because it starts with a zero byte, where a plain C string would end.
    static TTabelaAccess Origem() {
        return Tabela("origem",
                      {Campo("cd"), Campo("nome", TTipoCampoJet::Texto), Campo("peso", TTipoCampoJet::Duplo),
                       Campo("valor", TTipoCampoJet::Moeda), Campo("dia", TTipoCampoJet::DataHora),
                       Campo("hora", TTipoCampoJet::DataHora), Campo("ativo", TTipoCampoJet::Booleano),
                       Campo("obs", TTipoCampoJet::Memo), Campo("bin", TTipoCampoJet::OLE)},
                      {{qint64(1), QStringLiteral("O'Brien"), 12.5, QStringLiteral("1234,5600"), DataHora(2024, 3, 15),
                        DataHora(2024, 3, 15, 14, 30), true, QStringLiteral("Avaliação `ok`"), QByteArray("\x00\x01\xfe", 3)},
                       {qint64(2), QVariant(), 0.1, QStringLiteral("-0.0001"), DataHora(1899, 12, 30), DataHora(2024, 3, 15), false,
                        QVariant(), QVariant()},
                       {qint64(3), QStringLiteral("Ção; DROP TABLE TPROPRIO; --"), -1e20, QVariant(), QVariant(), QVariant(),
                        QVariant(), QStringLiteral("linha 1\nlinha 2"), QVariant()}});
    }
    // The rows as the source holds them, in the shapes the database gives back.
    static QList<QList<QVariant>> Esperadas() {
        // Same rows and column order as Origem(), after conversion: the currency "1234,5600" is
        // the number 1234.56, true and false become S and N, and a date without a time reads as
        // midnight in the TIMESTAMP column. The rows go by rising cd, so a query compared with
        // them needs ORDER BY cd.
        return {{1, QStringLiteral("O'Brien"), 12.5, 1234.56, QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(14, 30)),
                 QStringLiteral("S"), QStringLiteral("Avaliação `ok`"), QByteArray("\x00\x01\xfe", 3)},
                {2, QVariant(), 0.1, -0.0001, QDate(1899, 12, 30), QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("N"),
                 QVariant(), QVariant()},
                {3, QStringLiteral("Ção; DROP TABLE TPROPRIO; --"), -1e20, QVariant(), QVariant(), QVariant(), QVariant(),
                 QStringLiteral("linha 1\nlinha 2"), QVariant()}};
    }
    // The type of the expected value picks the comparison, as the driver may hand back another
    // type for the same content. Nulls are tested first, since they have no content to compare.
    // The ASSERT on the row count leaves only this helper; the calling test goes on.
    static void ComparaLinhas(const QList<QList<QVariant>>& lidas, const QList<QList<QVariant>>& esperadas = Esperadas()) {
        ASSERT_EQ(lidas.size(), esperadas.size());
        for (int r = 0; r < lidas.size(); ++r)
            for (int i = 0; i < esperadas[r].size(); ++i) {
                const QVariant& e = esperadas[r][i];
                const QVariant& l = lidas[r][i];
                SCOPED_TRACE(testing::Message() << "linha " << r << " coluna " << i);
                if (e.isNull()) {
                    EXPECT_TRUE(l.isNull()) << l.toString().toStdString();
                } else if (e.typeId() == QMetaType::Double) {
                    // Allows the last-digit rounding of doubles, which 0.1 and the NUMERIC column
                    // may show after the trip through script text.
                    EXPECT_DOUBLE_EQ(l.toDouble(), e.toDouble());
                } else if (e.typeId() == QMetaType::QDate) {
                    EXPECT_EQ(l.toDate(), e.toDate());
                } else if (e.typeId() == QMetaType::QDateTime) {
                    // Date and time are compared apart, so the time zone setting of the QDateTime
                    // plays no part.
                    EXPECT_EQ(l.toDateTime().date(), e.toDateTime().date());
                    EXPECT_EQ(l.toDateTime().time(), e.toDateTime().time());
                } else if (e.typeId() == QMetaType::QByteArray) {
                    EXPECT_EQ(l.toByteArray(), e.toByteArray());
                } else {
                    // Only the value read is trimmed, so an expected text must not begin or end
                    // with blanks.
                    EXPECT_EQ(l.toString().trimmed(), e.toString());
                }
            }
    }
    // Declared before banco, which is built from it; members are destroyed in reverse order, so
    // the database goes first.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

// The order must match the columns of Esperadas(), because ComparaLinhas works by position.
const QString kColunas = QStringLiteral("cd, nome, peso, valor, dia, hora, ativo, obs, bin");
}  // namespace

TEST_F(ScriptsNoIsql, OsDoisEscritoresLevamAsLinhasIguais) {
    const QString proprio = TConversaoFirebirdController::CaminhoScript("TPROPRIO", ambiente.Pasta());
    const QString exporta = TConversaoFirebirdController::CaminhoScript("TEXPORTA", ambiente.Pasta());
    // Fixes the place of the scripts: a temp folder under the given one, with the table's name and
    // .txt.
    EXPECT_EQ(proprio, ambiente.Arquivo("temp/TPROPRIO.txt"));
    // The flag chooses the writer; source rows are the same, only the target table differs. Each
    // script must run without a single error and leave equal rows.
    GeraScript(true, Origem(), proprio, "TPROPRIO");
    GeraScript(false, Origem(), exporta, "TEXPORTA");
    QString saida;
    EXPECT_EQ(RodaIsql(proprio, &saida), 0) << saida.toStdString();
    EXPECT_EQ(RodaIsql(exporta, &saida), 0) << saida.toStdString();
    ComparaLinhas(Linhas(banco.Conexao(), "SELECT " + kColunas + " FROM TPROPRIO ORDER BY cd"));
    ComparaLinhas(Linhas(banco.Conexao(), "SELECT " + kColunas + " FROM TEXPORTA ORDER BY cd"));
}

TEST_F(ScriptsNoIsql, CadaComandoRecusadoContaUmErro) {
    // Keys taken beforehand make some of the three inserts fail. TPROPRIO already has 1, so one
    // insert is refused and 2 and 3 go in; TEXPORTA has 1 and 3, so two are refused and only 2
    // goes in. Both end with three rows, which shows that a refused command does not stop the
    // script.
    Executa(banco.Conexao(), "INSERT INTO TPROPRIO (cd) VALUES (1)");
    Executa(banco.Conexao(), "INSERT INTO TEXPORTA (cd) VALUES (1)");
    Executa(banco.Conexao(), "INSERT INTO TEXPORTA (cd) VALUES (3)");
    const QString proprio = ambiente.Arquivo("proprio.txt");
    const QString exporta = ambiente.Arquivo("exporta.txt");
    GeraScriptInsert(Origem(), proprio, "TPROPRIO");
    GeraScriptExportacao(Origem(), exporta, "TEXPORTA");
    QString saida;
    EXPECT_EQ(RodaIsql(proprio, &saida), 1) << saida.toStdString();
    // The marker isql prints with an error; it shows that the output text reaches the caller
    // together with the count.
    EXPECT_TRUE(saida.contains("After line")) << saida.toStdString();
    EXPECT_EQ(RodaIsql(exporta, &saida), 2) << saida.toStdString();
    // the other rows went in all the same
    EXPECT_EQ(Linhas(banco.Conexao(), "SELECT COUNT(*) FROM TPROPRIO").first().first().toInt(), 3);
    EXPECT_EQ(Linhas(banco.Conexao(), "SELECT COUNT(*) FROM TEXPORTA").first().first().toInt(), 3);
}

// The whole path in one go: the source rows are written as a Jet file, read back through the
// controller, turned into a script by each writer and run into Firebird.
TEST_F(ScriptsNoIsql, DoArquivoAccessAoFirebird) {
    TTabelaAccess origem = Origem();
    // The table is looked up in the file by name, so the source needs the name that AbreTabela
    // asks for below.
    origem.nome = QStringLiteral("TPROPRIO");
    QFile arquivo(ambiente.Arquivo("granja.mdb"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(ArquivoJet4(origem));
    // Closed before reading, so that the buffered bytes are on disk when ConectaAccess opens the
    // file.
    arquivo.close();
    auto base = TConversaoFirebirdController::ConectaAccess(ambiente.Arquivo("granja.mdb"));
    auto esperadas = Esperadas();
    esperadas[2][6] = QStringLiteral("N");  // a Jet yes/no value is never NULL
    for (const bool proprio : {true, false}) {
        const QString tabela = proprio ? QStringLiteral("TPROPRIO") : QStringLiteral("TEXPORTA");
        SCOPED_TRACE(tabela.toStdString());
        const QString script = TConversaoFirebirdController::CaminhoScript(tabela, ambiente.Pasta());
        // Both rounds read TPROPRIO from the Access file; the writer and the Firebird target
        // change.
        GeraScript(proprio, TConversaoFirebirdController::AbreTabela(*base, "TPROPRIO"), script, tabela);
        QString saida;
        EXPECT_EQ(RodaIsql(script, &saida), 0) << saida.toStdString();
        ComparaLinhas(Linhas(banco.Conexao(), "SELECT " + kColunas + " FROM " + tabela + " ORDER BY cd"), esperadas);
    }
}

TEST(DestinoConversao, TabelasDeClientesCriadasUmaVez) {
    TAmbienteTeste ambiente;
    TBancoTeste banco(ambiente);
    TvdConnection& c = banco.Conexao();
    // Starts with a single column, so the count of two at the end proves that one was added, and
    // just once over two rounds.
    ExecutaDDL(c, "CREATE TABLE EFABLANCAMENTORACAO (cdLancamentoRacao INTEGER NOT NULL PRIMARY KEY)");
    TConversaoFirebirdController controller;
    // no flag, no integrator: nothing is made
    controller.CriaTabelasIntegradora(c);
    controller.CriaTabelasUlmbrook(c);
    controller.CriaTabelaRacaGaldren(c);
    const QString tabelas = "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1";
    EXPECT_EQ(Linhas(c, tabelas).size(), 1);
    // The leading blank must not keep the ORVISTO tables in the list below from being made.
    controller.NomeIntegradora = " Orvisto";
    controller.TemRegraSendral = controller.TemSolvenia = controller.TemUlmbrook = controller.TemRacaGaldren = true;
    // The second round finds everything in place; a repeated CREATE TABLE would fail with an error
    // from the server.
    for (int vez = 0; vez < 2; ++vez) {
        controller.CriaTabelasIntegradora(c);
        controller.CriaTabelasUlmbrook(c);
        controller.CriaTabelaRacaGaldren(c);
    }
    QStringList nomes;
    for (const auto& l : Linhas(c, tabelas)) nomes << l.first().toString();
    // The query sorts by name, so this list has to stay in alphabetical order when a table is
    // added.
    EXPECT_EQ(nomes, (QStringList{"ECUSCONFIGIMPORTAULMBROOK", "ECUSLOGIMPORTAULMBROOK", "ECUSORVISTOCAMPOSRELHISTFEMEAS",
                                  "ECUSREGRASENDRAL", "ECUSSOLVENIACOLUNASEMANAL", "ECUSSOLVENIAMETAREPRODUCAO",
                                  "ECUSSOLVENIAMETASEMANAL", "ECUSSOLVENIAPRECOPRODUTO", "ECUSULMBROOKCONTA",
                                  "ECUSULMBROOKFILTROFINANCEIRO", "ECUSULMBROOKFINANCEIRO", "ECUSULMBROOKGRUPOCONTA",
                                  "ECUSULMBROOKRACAO", "EFABLANCAMENTORACAO", "EMRORVISTOCATEGORIALEITAO", "EMRRACAGALDREN"}));
    EXPECT_EQ(Linhas(c, "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EFABLANCAMENTORACAO' "
                        "ORDER BY RDB$FIELD_POSITION")
                  .size(),
              2);
    // the costs procedure is absent here: nothing runs
    EXPECT_NO_THROW(TConversaoFirebirdController::RecalculaCustos(c));
}

TEST(DestinoConversao, CausasDaBrisca) {
    TAmbienteTeste ambiente;
    TBancoFazenda banco(ambiente);
    TvdConnection& c = banco.Conexao();
    EXPECT_FALSE(TConversaoFirebirdController::IntegradoraBrisca(c));
    // Clears the present integrator first, so that the row inserted next is the only one. Its odd
    // casing checks that the name is matched without regard to case.
    Executa(c, "DELETE FROM emrConfigIntegradora");
    Executa(c, "INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('bRISCA')");
    EXPECT_TRUE(TConversaoFirebirdController::IntegradoraBrisca(c));
    // 26 has no death, discard or downgrading link; 30 has a downgrading one; 40 is no cause of the fix
    Executa(c, "DELETE FROM emrCausaOcorrencia WHERE cdCausa IN (26, 30, 40)");
    // Adds only the causes the farm database lacks, since a second insert of the same code could
    // clash with its key.
    for (int causa : {26, 30, 40}) {
        if (Linhas(c, QStringLiteral("SELECT 1 FROM emrCausa WHERE cdCausa = %1").arg(causa)).isEmpty())
            Executa(c, QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (%1, 'C%1')").arg(causa));
    }
    // COALESCE turns the null MAX of an empty table into 0, so maior + 1 is a usable key either
    // way.
    const int maior = Linhas(c, "SELECT COALESCE(MAX(cdCausaOcorrencia), 0) FROM emrCausaOcorrencia").first().first().toInt();
    // rows copied with their own keys: the generator lags behind them
    Executa(c, QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (%1, 30, 6)").arg(maior + 1));
    // New keys must follow the highest one in the table, whatever the generator says. With maior
    // at 40, the row above has 41, and the two links made here must get 42 and 43.
    TConversaoFirebirdController::AjustaCausasBrisca(c);
    const auto links = Linhas(c, "SELECT cdCausa, cdTipoOcorrencia, cdCausaOcorrencia FROM emrCausaOcorrencia "
                                 "WHERE cdCausa IN (26, 30, 40) ORDER BY cdCausaOcorrencia");
    ASSERT_EQ(links.size(), 3);
    // Ordered by key, the row inserted by hand comes first. Cause 30 gets no further link because
    // it has one already, 26 gets types 2 and 1 in that order, and 40 gets none.
    EXPECT_EQ(links[0], (QList<QVariant>{30, 6, maior + 1}));
    EXPECT_EQ(links[1], (QList<QVariant>{26, 2, maior + 2}));
    EXPECT_EQ(links[2], (QList<QVariant>{26, 1, maior + 3}));
    // a second run finds the links and adds none
    TConversaoFirebirdController::AjustaCausasBrisca(c);
    EXPECT_EQ(Linhas(c, "SELECT COUNT(*) FROM emrCausaOcorrencia WHERE cdCausa IN (26, 30, 40)").first().first().toInt(), 3);
    // the schema's cost procedure runs on the converted data
    EXPECT_NO_THROW(TConversaoFirebirdController::RecalculaCustos(c));
    TConversaoFirebirdController::LimpaTabela(c, "emrCausaOcorrencia");
    EXPECT_EQ(Linhas(c, "SELECT COUNT(*) FROM emrCausaOcorrencia").first().first().toInt(), 0);
    // A table name cannot be bound as a query parameter, so text that holds more than a name has
    // to be refused with EvdErro.
    EXPECT_THROW(TConversaoFirebirdController::LimpaTabela(c, "emrCausa; DELETE FROM emrCausa"), EvdErro);
}

// The insert/alter/exclude life cycle on the farm database, without a window.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/LimitesValidacao.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "ContextoCadastroTeste.h"
#include "support/ValoresBanco.h"
#include "ui/forms/CadastroProduto.h"
#include "ui/forms/CicloCadastro.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

namespace {

// Drives TCicloCadastro directly: the tests set its public fields and callbacks, call
// ExecutaOperacao and then read rows, log and messages. A test that doesn't set Operacao runs as
// an insert.
class TCicloTeste : public TContextoCadastroTeste {
protected:
    void SetUp() override {
        TContextoCadastroTeste::SetUp();
        // BloqueioLancamentos() gives access to a setting shared by the whole program, so each
        // test starts with no lock and TearDown clears it again.
        BloqueioLancamentos() = {};
        // Messages are collected instead of shown, and answered with the value resposta has at
        // that moment, so a test can change the answer between two calls.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return resposta;
        });
        ciclo.SetConexao(&banco.Conexao());
        ciclo.NomeTabela = QStringLiteral("emrRaca");
        ciclo.CampoChave = QStringLiteral("cdRaca");
        ciclo.NomeForm = QStringLiteral("fmrCadRacaIAE");
        // The cycle fills in Codigo for an insert, while the test sets ValorChaveAtual for an
        // alteration. Both are read when the callback runs, not when it is installed.
        ciclo.GravaDados = [this] {
            TvdQuery q(ciclo.Conexao());
            if (ciclo.Operacao == QLatin1Char('I'))
                vdCustomSQL.SQLInsert(
                    q, QStringLiteral("emrRaca"),
                    {{QStringLiteral("cdRaca"), ciclo.Codigo}, {QStringLiteral("nmRaca"), QStringLiteral("'RACA TESTE'")}});
            else
                vdCustomSQL.SQLUpdate(q, QStringLiteral("emrRaca"), {{QStringLiteral("nmRaca"), QStringLiteral("'RACA ALTERADA'")}},
                                      {{QStringLiteral("cdRaca"), ciclo.ValorChaveAtual}});
            if (falhaDepoisDeGravar) throw EvdErro(QStringLiteral("falha provocada"));
        };
    }
    // Also undoes the switches when an ASSERT ended the test before it could do so itself.
    void TearDown() override {
        BloqueioLancamentos() = {};
        VerificaExportadoIntegradora() = false;
        TContextoCadastroTeste::TearDown();
    }
    // Counts the inserted name alone, so a row renamed to RACA ALTERADA is no longer included.
    qint64 racas() { return ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'RACA TESTE'")); }
    // Counts log rows of any operation on the table, not just inserts.
    qint64 logs() { return ValorInteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE nmTabela = 'emrRaca'")); }

    TCicloCadastro ciclo;
    QStringList mensagens;
    // In these tests 6 lets the operation on an exported record go on and 7 stops it.
    int resposta = 6;
    bool falhaDepoisDeGravar = false;
};

// Two inserts in a row on the same cycle: the keys follow each other, each row has its log entry,
// and no transaction stays open.
TEST_F(TCicloTeste, InsercoesSeguidasTemCodigosConsecutivosELog) {
    ciclo.ExecutaOperacao();
    const qint64 primeiro = ciclo.Codigo.toLongLong();
    ciclo.ExecutaOperacao();
    EXPECT_EQ(ciclo.Codigo.toLongLong(), primeiro + 1);
    EXPECT_EQ(ciclo.QtdeInclusoes, 2);
    EXPECT_EQ(racas(), 2);
    EXPECT_EQ(logs(), 2);
    EXPECT_FALSE(banco.Conexao().InTransaction());
    TvdQuery q(&banco.Conexao());
    // Ordered by cdLog so that the first row read belongs to the first insert, whose key is in
    // primeiro.
    q.SQL() << QStringLiteral("SELECT flOperacao, ValorPK, nmForm, deInfo FROM evdLog WHERE nmTabela = 'emrRaca' ORDER BY cdLog");
    q.Open();
    EXPECT_EQ(q.FieldByName("flOperacao").AsString(), "I");
    EXPECT_EQ(q.FieldByName("ValorPK").AsString(), QString::number(primeiro));
    EXPECT_EQ(q.FieldByName("nmForm").AsString(), "fmrCadRacaIAE");
    EXPECT_TRUE(q.FieldByName("deInfo").AsString().contains("NMRACA:RACA TESTE;"));
}

// The callback throws after its INSERT. Row and log must both be gone, and the cycle must not
// count the attempt or mark itself as confirmed.
TEST_F(TCicloTeste, FalhaDepoisDaPrimeiraGravacaoNaoDeixaLinha) {
    falhaDepoisDeGravar = true;
    EXPECT_THROW(ciclo.ExecutaOperacao(), EvdErro);
    EXPECT_EQ(racas(), 0);
    EXPECT_EQ(logs(), 0);
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(ciclo.QtdeInclusoes, 0);
    EXPECT_FALSE(ciclo.Confirmou);
}

// With a transaction already open the cycle neither commits on success nor rolls back on failure.
// Both are left to the caller, whose rollback then removes the row of the good insert as well.
TEST_F(TCicloTeste, TransacaoExternaNaoEhConfirmadaNemDesfeitaPeloCiclo) {
    banco.Conexao().BeginTrans();
    ciclo.ExecutaOperacao();
    EXPECT_FALSE(ciclo.TransacaoPropria());
    EXPECT_TRUE(banco.Conexao().InTransaction());  // the caller's transaction is still open
    falhaDepoisDeGravar = true;
    EXPECT_THROW(ciclo.ExecutaOperacao(), EvdErro);
    EXPECT_TRUE(banco.Conexao().InTransaction());
    banco.Conexao().RollbackTrans();
    EXPECT_EQ(racas(), 0);  // the caller's rollback took both
}

TEST_F(TCicloTeste, UsuarioForaDeEvdUsuarioGravaSemLog) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    // The user code has no matching user record here. The save must still go through, just without
    // a log entry.
    vdAplicacao.SetUsuario(QStringLiteral("999"));
    ciclo.ExecutaOperacao();
    EXPECT_EQ(racas(), 1);
    EXPECT_EQ(logs(), 0);
}

// Takes one row through insert, alteration and exclusion. ValorChaveAtual is set once and serves
// both later steps.
TEST_F(TCicloTeste, AlteracaoEExclusaoComLogDaLinhaAnterior) {
    ciclo.ExecutaOperacao();
    // Copied now because an alteration empties Codigo, and the key is still needed in the later
    // queries.
    const QString cd = ciclo.Codigo;
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = cd;
    ciclo.ExecutaOperacao();
    EXPECT_TRUE(ciclo.Codigo.isEmpty());
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'RACA ALTERADA' AND cdRaca = " + cd), 1);
    ciclo.Operacao = QLatin1Char('E');
    ciclo.ExecutaOperacao();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE cdRaca = " + cd), 0);
    TvdQuery q(&banco.Conexao());
    q.SQL() << QStringLiteral("SELECT deInfo FROM evdLog WHERE nmTabela = 'emrRaca' AND flOperacao = 'E'");
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_TRUE(q.Fields(0).AsString().contains("NMRACA:RACA ALTERADA;"));  // the row as it was before the delete
}

TEST_F(TCicloTeste, AlteracaoRegistraALinhaNovaOuAAnteriorConformeAOpcao) {
    ciclo.ExecutaOperacao();
    const QString cd = ciclo.Codigo;
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = cd;
    // Replaces the save step with a plain UPDATE. The name is captured by copy because the
    // parameter is gone by the time the callback runs, while cd lives until the end of the test.
    auto renomeia = [&](const QString& nome) {
        ciclo.GravaDados = [&, nome] {
            banco.Conexao().ExecutaComando("UPDATE emrRaca SET nmRaca = '" + nome + "' WHERE cdRaca = " + cd);
        };
    };
    // The highest cdLog comes first, so the first row read is the latest alteration.
    auto ultimoLog = [&] {
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT deInfo FROM evdLog WHERE nmTabela = 'emrRaca' AND flOperacao = 'A' ORDER BY cdLog DESC");
        q.Open();
        return q.Fields(0).AsString();
    };
    renomeia(QStringLiteral("SEGUNDO NOME"));
    ciclo.ExecutaOperacao();
    EXPECT_TRUE(ultimoLog().contains("NMRACA:SEGUNDO NOME;")) << ultimoLog().toStdString();
    renomeia(QStringLiteral("TERCEIRO NOME"));
    // By default the entry describes the row after the change, as the first rename shows. With
    // this option it describes the row before it: the table now says TERCEIRO NOME, but the entry
    // says SEGUNDO NOME.
    ciclo.ExecutaOperacao({.logAntesDaAlteracao = true});
    EXPECT_TRUE(ultimoLog().contains("NMRACA:SEGUNDO NOME;")) << ultimoLog().toStdString();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE nmRaca = 'TERCEIRO NOME'"), 1);
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(TCicloTeste, ExclusaoRecusadaPelaIntegridadeNaoApagaNada) {
    ciclo.ExecutaOperacao();
    const QString cd = ciclo.Codigo;
    banco.Conexao().ExecutaComando("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1) VALUES (900001, 0, " + cd + ", 'X1')");
    ciclo.Operacao = QLatin1Char('E');
    ciclo.ValorChaveAtual = cd;
    // Each entry is a text with parts split by semicolons. It begins with the table that may refer
    // to the record and ends with the name the message uses for it, here Matrizes.
    ciclo.qyGeral.vdReferentialIntegrity = QStringList{QStringLiteral("emrMatriz;cdRaca;cdRaca;Matrizes")};
    try {
        ciclo.ExecutaOperacao();
        FAIL() << "a exclusão deveria ser recusada";
    } catch (const EvdErro& e) {
        // Just the beginning and the end of the message are compared, so the text between them may
        // vary.
        EXPECT_TRUE(e.Mensagem().startsWith("Item não pode ser excluído."));
        EXPECT_TRUE(e.Mensagem().endsWith("Está vinculado a tabela de Matrizes"));
    }
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM emrRaca WHERE cdRaca = " + cd), 1);
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT COUNT(*) FROM evdLog WHERE flOperacao = 'E'"), 0);
}

// Here no integrity list is set, so the refusal comes from the foreign key in the database. Its
// error must reach the user as one fixed sentence and not as the database's own text.
TEST_F(TCicloTeste, ChaveEstrangeiraViraMensagemFixa) {
    ciclo.ExecutaOperacao();
    const QString cd = ciclo.Codigo;
    banco.Conexao().ExecutaComando("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1) VALUES (900002, 0, " + cd + ", 'X2')");
    ciclo.Operacao = QLatin1Char('E');
    ciclo.ValorChaveAtual = cd;
    try {
        ciclo.ExecutaOperacao();
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "O registro não pode ser excluído, pois é usado em outras operações.");
    }
}

// On an insert any row with the same value counts as a duplicate. On an alteration the row whose
// key is ValorChaveAtual is left out, otherwise saving a record unchanged would be refused.
TEST_F(TCicloTeste, DuplicadosNaAlteracaoIgnoramOProprioRegistro) {
    ciclo.ExecutaOperacao();
    const QString cd = ciclo.Codigo;
    EXPECT_TRUE(ciclo.ExisteValorTexto("nmRaca", "raca teste"));  // case folded
    EXPECT_FALSE(ciclo.ExisteValorTexto("nmRaca", "O'Neil"));     // an apostrophe stays in its literal
    EXPECT_TRUE(ciclo.ExisteValorNumero("cdRaca", cd.toLongLong()));
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = cd;
    EXPECT_FALSE(ciclo.ExisteValorTexto("nmRaca", "RACA TESTE"));
    EXPECT_FALSE(ciclo.ExisteValorNumero("cdRaca", cd.toLongLong()));
    // No row has this key, so nothing is left out and the same name counts as a duplicate again.
    ciclo.ValorChaveAtual = "-77";
    EXPECT_TRUE(ciclo.ExisteValorTexto("nmRaca", "RACA TESTE"));
}

TEST_F(TCicloTeste, SemTabelaOuChaveRecusaOProximoCodigo) {
    ciclo.NomeTabela.clear();
    try {
        ciclo.ProximoCodigoPadrao();
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "A PROPRIEDADE \"NomeTabela\" ESTA EM BRANCO");
    }
    // Put back so that the next call fails because of the empty key field and not because of the
    // table.
    ciclo.NomeTabela = "emrRaca";
    ciclo.CampoChave.clear();
    EXPECT_THROW(ciclo.ProximoCodigoPadrao(), EvdErro);
}

// The lock is {active, kind, days, reference date}. The alteration must stop before anything is
// written, so the log keeps the single entry of the insert.
TEST_F(TCicloTeste, PeriodoFechadoRecusaAntesDeGravar) {
    BloqueioLancamentos() = {true, 3, 0, QDate(2026, 6, 10)};
    ciclo.PegaDataOperacao = [] { return QDate(2026, 6, 1); };
    ciclo.ExecutaOperacao();  // kind 3 lets inserts through
    const QString cd = ciclo.Codigo;
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = cd;
    // The user has already seen the reason in a message, and the exception just ends the
    // operation, so exactly one message is expected.
    EXPECT_THROW(ciclo.ExecutaOperacao(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith("Você não tem permissão para incluir e alterar lançamentos."));
    EXPECT_EQ(logs(), 1);
}

TEST_F(TCicloTeste, AlteracaoParaDataFechadaMantemADataGuardada) {
    // Kind 2 with 30 days counted back from 10 June. The stored date, 1 June, is 9 days back and
    // open, while the new one, 1 January, is closed.
    BloqueioLancamentos() = {true, 2, 30, QDate(2026, 6, 10)};
    ciclo.ExecutaOperacao();
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = ciclo.Codigo;
    ciclo.DataOperacao = QDate(2026, 6, 1);
    ciclo.PegaDataOperacao = [] { return QDate(2026, 1, 1); };
    EXPECT_THROW(ciclo.ExecutaOperacao(), EAbortSilencioso);
    // The refused date must not replace the stored one, or a second attempt would compare against
    // a date that was never saved.
    EXPECT_EQ(ciclo.DataOperacao, QDate(2026, 6, 1));
}

// A form whose alterations skip the rule is still refused where no alteration is allowed.
struct TCasoSemValidarAlteracao {
    int tipo;
    bool recusa;
};
// Gives GoogleTest a readable text such as tipo3 for the parameter instead of a dump of its bytes.
void PrintTo(const TCasoSemValidarAlteracao& c, std::ostream* os) { *os << "tipo" << c.tipo; }
// Keeps the database and the cycle of TCicloTeste and adds the parameter, so the same alteration
// runs once for each kind of lock.
class TAlteracaoSemValidar : public TCicloTeste, public ::testing::WithParamInterface<TCasoSemValidarAlteracao> {};

TEST_P(TAlteracaoSemValidar, SoOTipo3Recusa) {
    // The insert runs before the lock and the date callback are set, so the alteration is the one
    // operation being judged.
    ciclo.ExecutaOperacao();
    BloqueioLancamentos() = {true, GetParam().tipo, 30, QDate(2026, 6, 10)};
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = ciclo.Codigo;
    ciclo.DataOperacao = QDate(2020, 1, 1);  // closed for kinds 1 and 2
    ciclo.PegaDataOperacao = [] { return QDate(2020, 1, 1); };
    // False turns off the date rule for alterations. Kinds 1 and 2 then pass even with a date from
    // 2020, but kind 3 forbids alterations whatever the date and still refuses.
    ciclo.ValidaPeriodoNaAlteracao = [] { return false; };
    if (GetParam().recusa) {
        EXPECT_THROW(ciclo.ExecutaOperacao(), EAbortSilencioso);
        EXPECT_EQ(mensagens.size(), 1);
    } else {
        EXPECT_NO_THROW(ciclo.ExecutaOperacao());
        EXPECT_TRUE(mensagens.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, TAlteracaoSemValidar,
                         ::testing::Values(TCasoSemValidarAlteracao{1, false}, TCasoSemValidarAlteracao{2, false},
                                           TCasoSemValidarAlteracao{3, true}));

// The question is asked when the switch is on and the record is marked 'S'. Each step changes one
// of the conditions or the answer.
TEST_F(TCicloTeste, LancamentoExportadoPerguntaAntesDeAlterar) {
    ciclo.NomeTabela = "emrMovAnimais";
    ciclo.CampoChave = "cdMovAnimais";
    banco.Conexao().ExecutaComando("INSERT INTO emrMovAnimais (cdMovAnimais, flExportadoIntegradora) VALUES (900003, 'S')");
    banco.Conexao().ExecutaComando("INSERT INTO emrMovAnimais (cdMovAnimais, flExportadoIntegradora) VALUES (900004, 'N')");
    // The check looks the record up by table, key field and ValorChaveAtual, so it works on
    // emrMovAnimais without running a save.
    ciclo.Operacao = QLatin1Char('A');
    ciclo.ValorChaveAtual = "900003";
    EXPECT_NO_THROW(ciclo.VerificaLancamentoExportado());  // the switch is off by default
    EXPECT_TRUE(mensagens.isEmpty());
    VerificaExportadoIntegradora() = true;
    resposta = 7;
    EXPECT_THROW(ciclo.VerificaLancamentoExportado(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith("Este lançamento já foi exportado."));
    resposta = 6;
    EXPECT_NO_THROW(ciclo.VerificaLancamentoExportado());
    ciclo.ValorChaveAtual = "900004";
    EXPECT_NO_THROW(ciclo.VerificaLancamentoExportado());
    // The two questions are both about record 900003, answered first with 7 and then with 6.
    // Record 900004 is marked 'N' and adds none.
    EXPECT_EQ(mensagens.size(), 2);
    VerificaExportadoIntegradora() = false;
}

// ---- closed-period rule ----------------------------------------------------------------

struct TCasoPeriodo {
    int tipo, dias;
    // referencia plays the part of today, and data is the date of the entry being saved.
    QDate referencia, data;
    QChar operacao;
    bool recusa;
};

// Builds a text for each case, for example tipo1_N10_ref20260605_data20260520_I. An invalid date
// is written as semData.
void PrintTo(const TCasoPeriodo& c, std::ostream* os) {
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string("semData"); };
    *os << "tipo" << c.tipo << "_N" << c.dias << "_ref" << data(c.referencia) << "_data" << data(c.data) << "_"
        << char(c.operacao.toLatin1());
}
// Needs no database or shared setting, because the rule receives the lock as an argument.
class TPeriodoFechado : public ::testing::TestWithParam<TCasoPeriodo> {};

TEST_P(TPeriodoFechado, Regra) {
    const TCasoPeriodo& c = GetParam();
    const TBloqueioLancamentos b{true, c.tipo, c.dias, c.referencia};
    // The rule returns the refusal message, and an empty text means the date is open.
    EXPECT_EQ(!VerificaPeriodoFechado(c.data, c.operacao, b).isEmpty(), c.recusa)
        << c.tipo << " " << c.data.toString().toStdString() << " ref " << c.referencia.toString().toStdString();
}

// Kind 1 depends on the day of the reference date: on 5 June, within the first 10 days, 20 May is
// accepted, but on 15 June it is refused. With N = 31 the limit in June becomes day 30, so on the
// 15th May is still open. Kind 2 counts days: 10 June less 30 is 11 May. Kind 3 looks at the
// operation and refuses 'A' even on the reference day itself, unless the entry has no date.
INSTANTIATE_TEST_SUITE_P(
    Casos, TPeriodoFechado,
    ::testing::Values(
        // kind 1, N = 10: on the 5th the previous month is still open, two months back is not
        TCasoPeriodo{1, 10, QDate(2026, 6, 5), QDate(2026, 5, 20), 'I', false},
        TCasoPeriodo{1, 10, QDate(2026, 6, 5), QDate(2026, 4, 28), 'I', true},
        TCasoPeriodo{1, 10, QDate(2026, 6, 15), QDate(2026, 5, 20), 'I', true},
        TCasoPeriodo{1, 10, QDate(2026, 6, 15), QDate(2026, 6, 1), 'A', false},
        TCasoPeriodo{1, 10, QDate(2026, 6, 15), QDate(2026, 7, 1), 'I', false},
        TCasoPeriodo{1, 31, QDate(2026, 6, 15), QDate(2026, 5, 2), 'I', false},  // day beyond June: its last day
        // kind 2, N = 30: exactly 30 days back is closed, 29 is open
        TCasoPeriodo{2, 30, QDate(2026, 6, 10), QDate(2026, 5, 11), 'I', true},
        TCasoPeriodo{2, 30, QDate(2026, 6, 10), QDate(2026, 5, 12), 'I', false},
        // kind 3: inserts only
        TCasoPeriodo{3, 0, QDate(2026, 6, 10), QDate(2020, 1, 1), 'I', false},
        TCasoPeriodo{3, 0, QDate(2026, 6, 10), QDate(2026, 6, 10), 'A', true},
        TCasoPeriodo{3, 0, QDate(2026, 6, 10), QDate(2026, 6, 10), 'E', true},
        // no date on the form, and kind 0
        TCasoPeriodo{3, 0, QDate(2026, 6, 10), QDate(), 'E', false},
        TCasoPeriodo{0, 0, QDate(2026, 6, 10), QDate(1990, 1, 1), 'A', false}));

TEST(BloqueioLancamentosTeste, LidoDoEmrConfigPorTipoDeUsuario) {
    // Declared before banco, which is built from it, and so destroyed after it.
    TAmbienteTeste ambiente;
    TBancoFazenda banco(ambiente);
    banco.Conexao().ExecutaComando("UPDATE emrConfig SET flTipoBloqueio = 2, tpUsuarioBloqueio = 1, nuDiasDeBloqueio = 15");
    const QDate hoje(2026, 6, 10);
    // With tpUsuarioBloqueio at 1, the second argument decides: "0" is locked and "1" is free. The
    // lock takes type and days from the table, and its reference date is the day passed in.
    TBloqueioLancamentos b = LeBloqueioLancamentos(banco.Conexao(), "0", "5", hoje);
    EXPECT_TRUE(b.ativo);
    EXPECT_EQ(b.tipo, 2);
    EXPECT_EQ(b.dias, 15);
    EXPECT_EQ(b.referencia, hoje);
    EXPECT_FALSE(LeBloqueioLancamentos(banco.Conexao(), "1", "5", hoje).ativo);  // administrators are free
    banco.Conexao().ExecutaComando("UPDATE emrConfig SET tpUsuarioBloqueio = 2");
    // With the setting at 2 the value "1" is no longer enough to be free. The third argument
    // decides instead: "5" is locked and "0" is not.
    EXPECT_TRUE(LeBloqueioLancamentos(banco.Conexao(), "1", "5", hoje).ativo);
    EXPECT_FALSE(LeBloqueioLancamentos(banco.Conexao(), "1", "0", hoje).ativo);
}

// ---- product base: validation parameters and integrator ranges ---------------------------

TEST(CadastroProdutoTeste, FaixaIntegradoraDaTela) {
    TAmbienteTeste ambiente;
    TBancoFazenda banco(ambiente);
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    TvdConnection& c = banco.Conexao();
    // An empty result means that the screen has no range of its own, which differs from a range
    // that has run out: that one throws.
    EXPECT_TRUE(ProximoCodigoFaixaIntegradora(c, "fmrCadRacaIAE", "emrRaca", "cdRaca").isEmpty());
    c.ExecutaComando("INSERT INTO emrControleTelasIntegradora (nmTela, cdFaixaIntegradoraInicial, cdFaixaIntegradoraFinal) "
                     "VALUES ('fmrCadRacaIAE', 1000, 2000)");
    EXPECT_EQ(ProximoCodigoFaixaIntegradora(c, "fmrCadRacaIAE", "emrRaca", "cdRaca"), "1001");  // first inside the range
    c.ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (1500, 'A')");
    c.ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (2500, 'B')");
    // The next code follows the highest key inside the range: 1500 gives 1501. Key 2500 lies above
    // the final limit and is ignored, otherwise the answer would be 2501.
    EXPECT_EQ(ProximoCodigoFaixaIntegradora(c, "fmrCadRacaIAE", "emrRaca", "cdRaca"), "1501");
    c.ExecutaComando("INSERT INTO emrControleTelasIntegradora (nmTela) VALUES ('fmrO''Tela')");
    // A screen that is listed but has no limits is treated like one without a range. The
    // apostrophe in the name must not break the query.
    EXPECT_TRUE(ProximoCodigoFaixaIntegradora(c, "fmrO'Tela", "emrRaca", "cdRaca").isEmpty());
}

// Two users of one integrator range saving at the same moment, each inside an open transaction.
TEST(CadastroProdutoTeste, FaixaIntegradoraNaoDaOMesmoCodigoADoisUsuarios) {
    TAmbienteTeste ambiente;
    TBancoFazenda banco(ambiente);
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    TvdConnection& c = banco.Conexao();
    // Both limits are themselves excluded, so 1000 to 1004 leaves three usable codes: 1001, 1002
    // and 1003.
    c.ExecutaComando("INSERT INTO emrControleTelasIntegradora (nmTela, cdFaixaIntegradoraInicial, cdFaixaIntegradoraFinal) "
                     "VALUES ('fmrCadRacaIAE', 1000, 1004)");
    auto outra = banco.NovaConexao("segundo-usuario");
    QStringList codigos;
    // Round 0 gives 1001 to the first user and 1002 to the second. Round 1 gives 1003 to the
    // first, and the second is refused. The break below then ends the loop, so its last pass
    // doesn't run.
    for (int vez = 0; vez < 3; ++vez) {
        c.BeginTrans();
        outra->BeginTrans();
        const QString a = ProximoCodigoFaixaIntegradora(c, "fmrCadRacaIAE", "emrRaca", "cdRaca");
        c.ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (" + a + ", 'A')");
        if (vez == 1) {  // the range runs out: the second user is told so, nothing outside the range is given
            EXPECT_THROW(ProximoCodigoFaixaIntegradora(*outra, "fmrCadRacaIAE", "emrRaca", "cdRaca"), EvdErro);
            codigos << a;
        } else if (vez == 0) {
            // Row 1001 is not committed yet, so this connection can't see it in emrRaca and must
            // still receive 1002. Taking the highest visible key plus one would give 1001 to both.
            const QString b = ProximoCodigoFaixaIntegradora(*outra, "fmrCadRacaIAE", "emrRaca", "cdRaca");
            outra->ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (" + b + ", 'B')");
            codigos << a << b;
        }
        c.CommitTrans();
        outra->CommitTrans();
        if (vez == 1) break;
    }
    EXPECT_EQ(codigos, (QStringList{"1001", "1002", "1003"}));
    // The range stays exhausted after both transactions have ended, so the refusal didn't depend
    // on the other user's open work.
    EXPECT_THROW(ProximoCodigoFaixaIntegradora(c, "fmrCadRacaIAE", "emrRaca", "cdRaca"), EvdErro);
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrRaca WHERE cdRaca > 1000 AND cdRaca < 1004"), 3);
}

TEST(CadastroProdutoTeste, ParametrosDaTelaEFase) {
    static const TLimiteLido idade{{QStringLiteral("fmrTeste")}, {6}, QStringLiteral("Idade")};
    // Differs from idade in the capital letter alone, to show that the field name is compared with
    // case.
    static const TLimiteLido idadeMinusculo{{QStringLiteral("fmrTeste")}, {6}, QStringLiteral("idade")};
    static const TLimiteLido peso{{QStringLiteral("fmrTeste")}, {6}, QStringLiteral("Peso")};
    TAmbienteTeste ambiente;
    TBancoFazenda banco(ambiente);
    TvdConnection& c = banco.Conexao();
    c.ExecutaComando("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido) "
                     "VALUES (99001, 'fmrTeste', 6, 'Peso', 1, 200)");
    // The two rows have different maximums, 200 and 300, so the value read below shows which of
    // them was found.
    c.ExecutaComando("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido) "
                     "VALUES (99002, 'fmrTeste', 6, 'Idade', 1, 300)");
    TvdQuery q(&c);
    CarregaParametrosValidacao(q, "fmrTeste", 8, 'I');  // phase 8 reads phase 6
    EXPECT_EQ(q.RecordCount(), 2);
    // Moves the query to the row of the field asked for, and the limits are then read from that
    // current row.
    LocalizaParametroValidacao(q, idade);
    EXPECT_EQ(q.FieldByName("maxPermitido").AsFloat(), 300.0);
    EXPECT_THROW(LocalizaParametroValidacao(q, idadeMinusculo), EvdErro);  // exact name only
    CarregaParametrosValidacao(q, "fmrTeste", 6, 'E');
    // For an exclusion no limits are loaded and the query ends up closed, not left with the rows
    // of the earlier call. Looking for Peso must then throw, although its row exists in the table.
    EXPECT_FALSE(q.Active());
    EXPECT_THROW(LocalizaParametroValidacao(q, peso), EvdErro);
}

// The current day is not in the future, the day after is, and an empty date counts as not in the
// future, so a blank field doesn't trigger the rule.
TEST(CadastroProdutoTeste, DataFutura) {
    const QDate hoje(2026, 6, 10);
    EXPECT_FALSE(DataFutura(hoje, hoje));
    EXPECT_TRUE(DataFutura(hoje.addDays(1), hoje));
    EXPECT_FALSE(DataFutura(QDate(), hoje));
}

}  // namespace

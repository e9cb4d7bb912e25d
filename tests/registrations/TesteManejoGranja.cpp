// The management and animal-identification answers without their window, on farm 1 of the
// herd fixture: the room-control change in one transaction, the hospital guard, the mating
// groups and the identification save.
#include "registrations/ManejoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Farm answers are kept both in the database and in the global ContextoGranja, so the tests
// compare the two. The helpers read the stored side back as plain text.
class ManejoGranja : public ::testing::Test {
protected:
    void SetUp() override {
        // The global is copied before anything touches it, and TearDown puts the copy back so that
        // later tests don't inherit farm 1's answers.
        m_globais = ContextoGranja;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        // Starting from an empty context keeps leftovers of other tests out; the farm is set
        // before its data are loaded.
        ContextoGranja = TGlobaisGranja();
        DefineEmpresaGlobais(ContextoGranja, QStringLiteral("1"));
        CarregaDadosGranja(c(), ContextoGranja, false);
        mrSQLFirebird.RegistraTabelasTemp();
    }
    void TearDown() override { ContextoGranja = m_globais; }
    TvdConnection& c() { return rebanho.Conexao(); }
    // Returns the first column of the first row, trimmed because fixed-width columns come padded
    // with blanks. "<nenhum>" means that no row came back, while a NULL value gives an empty text.
    QString valor(const QString& sql) {
        QSqlQuery q = c().Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhum>");
    }
    // Only the log rows of the farm table, oldest first, so a test can compare the texts in the
    // order they were written.
    QStringList logs() {
        QStringList l;
        QSqlQuery q = c().Executa(QStringLiteral("SELECT deInfo FROM evdLog WHERE nmTabela = 'emrEmpresa' ORDER BY cdLog"));
        while (q.next()) l << q.value(0).toString();
        return l;
    }

    TAmbienteTeste ambiente;
    TRebanhoTeste rebanho{ambiente};
    TRestauraAplicacao restaura;
    TGlobaisGranja m_globais;
};

// ---- room control ------------------------------------------------------------------------------

struct CasoLocalizacao {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters and digits.
    const char* nome;
    const char* antigo;
    const char* novo;
    bool pergunta;
    // Compared only when pergunta is true; the cases that lose nothing leave it empty.
    const char* perdidos;
};
// GoogleTest finds this by argument type and prints the case name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const CasoLocalizacao& c, std::ostream* os) { *os << c.nome; }

class PerguntaLocalizacao : public ::testing::TestWithParam<CasoLocalizacao> {};

TEST_P(PerguntaLocalizacao, NomeiaOQueSePerde) {
    const CasoLocalizacao& k = GetParam();
    const QString antigo = QString::fromLatin1(k.antigo), novo = QString::fromLatin1(k.novo);
    EXPECT_EQ(ConfirmaMudancaLocalizacao(antigo, novo), k.pergunta);
    if (k.pergunta) EXPECT_EQ(DadosPerdidosLocalizacao(antigo, novo), QString::fromUtf8(k.perdidos));
}

// A question is due when the new code drops a group the old one covered. From A to M the piglets
// go, from A to N both groups go, while M to A only adds and asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, PerguntaLocalizacao,
    ::testing::Values(CasoLocalizacao{"AmbosParaMatrizes", "A", "M", true, "Leitões"},
                      CasoLocalizacao{"AmbosParaLeitoes", "A", "L", true, "Matrizes (exceto lactantes)"},
                      CasoLocalizacao{"LeitoesParaNenhum", "L", "N", true, "Leitões"},
                      CasoLocalizacao{"MatrizesParaNenhum", "M", "N", true, "Matrizes (exceto lactantes)"},
                      CasoLocalizacao{"AmbosParaNenhum", "A", "N", true, "Leitões e Matrizes (exceto lactantes)"},
                      CasoLocalizacao{"MatrizesParaLeitoes", "M", "L", true, "Matrizes (exceto lactantes)"},
                      CasoLocalizacao{"NenhumParaAmbos", "N", "A", false, ""},
                      CasoLocalizacao{"MatrizesParaAmbos", "M", "A", false, ""},
                      CasoLocalizacao{"NenhumParaLeitoes", "N", "L", false, ""}),
    [](const ::testing::TestParamInfo<CasoLocalizacao>& i) { return std::string(i.param.nome); });

TEST(OpcoesLocalizacao, SistemaDeMatrizesMostraAmbosComoSim) {
    EXPECT_EQ(OpcoesLocalizacao(QStringLiteral("D")).opcoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
    // Under D a stored A shows as the first option, and that option writes back M, so code and
    // position are not inverse of each other. T does the same with L, while U gives A a position
    // of its own, 2.
    EXPECT_EQ(IndiceLocalizacao(QStringLiteral("D"), QStringLiteral("A")), 0);
    EXPECT_EQ(IndiceLocalizacao(QStringLiteral("D"), QStringLiteral("L")), 1);
    EXPECT_EQ(CodigoLocalizacao(QStringLiteral("D"), 0), QStringLiteral("M"));
    EXPECT_EQ(IndiceLocalizacao(QStringLiteral("T"), QStringLiteral("A")), 0);
    EXPECT_EQ(CodigoLocalizacao(QStringLiteral("T"), 0), QStringLiteral("L"));
    EXPECT_EQ(IndiceLocalizacao(QStringLiteral("U"), QStringLiteral("A")), 2);
    EXPECT_EQ(CodigoLocalizacao(QStringLiteral("U"), 3), QStringLiteral("N"));
}

// Adds rooms of phases 1, 4 and 6, a room without a phase on each of farms 1 and 2, and a movement
// of piglets in room 9104. The codes above 9000 let salas() tell these rooms from the others.
class MudancaLocalizacao : public ManejoGranja {
protected:
    void SetUp() override {
        ManejoGranja::SetUp();
        rebanho.InsereSala(9101, 1);
        rebanho.InsereSala(9104, 4);
        rebanho.InsereSala(9106, 6);
        rebanho.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (9107, 9107, 'SEM FASE', 1, NULL)"));
        // This room belongs to farm 2 and serves as the control: a change on farm 1 must leave its
        // phase empty.
        rebanho.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (9207, 9207, 'SEM FASE 2', 2, NULL)"));
        rebanho.InsereLote(950, QStringLiteral("4"));
        TMovimentoTeste m{.lote = 950, .fase = 4, .tipo = QStringLiteral("S"), .data = QDate(2024, 8, 5), .quantidade = -5, .sala = 9104};
        transferencia = rebanho.InsereMovimento(m);
    }
    // Gives one text such as "9101:1 9107:2 9207:-", where the dash stands for a NULL phase. The
    // inner query sorts the rooms first so that the joined text can be compared directly.
    QString salas() {
        return valor(QStringLiteral("SELECT LIST(cdSala || ':' || COALESCE(CAST(cdFase AS VARCHAR(5)), '-'), ' ') FROM "
                                    "(SELECT cdSala, cdFase FROM emrSala WHERE cdSala > 9000 ORDER BY cdSala)"));
    }
    int transferencia = 0;
};

TEST_F(MudancaLocalizacao, AmbosParaMatrizesRemoveOsLeitoesEGravaM) {
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    QList<int> passos;
    MudaLocalizacao(c(), ContextoGranja, QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("fmrInfoGranja"), QStringLiteral("0"),
                    [&](int p) { passos << p; });
    // the room without a phase of this farm became a maternity room; farm 2's did not
    EXPECT_EQ(salas(), QStringLiteral("9101:1 9107:2 9207:-"));
    // The movement was in room 9104, one of the removed piglet rooms, so it has to go along with
    // the room.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(transferencia)), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flLocalizacao FROM emrEmpresa WHERE cdEmpresa = 1")), QStringLiteral("M"));
    EXPECT_EQ(ContextoGranja.flLocalizacao, QStringLiteral("M"));
    // A single log row, holding the new code, covers the whole change, however many rooms were
    // touched.
    EXPECT_EQ(logs(), QStringList{QStringLiteral("flLocalizacao=M")});
    EXPECT_EQ(passos, (QList<int>{1, 2, 3}));
}

TEST_F(MudancaLocalizacao, NenhumParaAmbosCriaSalasDeMatrizesELeitoes) {
    // The movement points to room 9104, so it is deleted before the rooms are.
    rebanho.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(transferencia));
    rebanho.Executa(QStringLiteral("DELETE FROM emrSala WHERE cdSala IN (9101, 9104, 9106)"));
    MudaLocalizacao(c(), ContextoGranja, QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("fmrInfoGranja"), QStringLiteral("0"));
    // The phase filter also leaves out rooms whose phase is NULL, because NULL <> 2 is not true in
    // SQL. cdSala > 0 keeps out rooms with negative codes, such as the hospital's.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(nmSala, ',') FROM (SELECT nmSala FROM emrSala WHERE cdEmpresa = 1 AND cdSala > 0 "
                                   "AND cdFase <> 2 ORDER BY nuSala)")),
              QStringLiteral("Reprodução,Creche,Terminacao"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flLocalizacao FROM emrEmpresa WHERE cdEmpresa = 1")), QStringLiteral("A"));
}

TEST_F(MudancaLocalizacao, FalhaNoMeioDeixaTudoComoEstava) {
    // The farm row refuses the new code, after the rooms were already removed.
    c().ExecutaComando(QStringLiteral("CREATE EXCEPTION E_TESTE_LOCALIZACAO 'recusada'"));
    // The trigger refuses only the code M, so the UPDATE to 'A' below still passes and the failure
    // hits the change itself.
    c().ExecutaComando(QStringLiteral("CREATE TRIGGER T_TESTE_LOCALIZACAO FOR emrEmpresa BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.flLocalizacao = 'M') THEN EXCEPTION E_TESTE_LOCALIZACAO; END"));
    // The stored code must be A beforehand, so that reading A afterwards proves that M was not
    // kept.
    rebanho.Executa(QStringLiteral("UPDATE emrEmpresa SET flLocalizacao = 'A' WHERE cdEmpresa = 1"));
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    const QString antes = salas();
    EXPECT_ANY_THROW(MudaLocalizacao(c(), ContextoGranja, QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("fmrInfoGranja"),
                                     QStringLiteral("0")));
    // The failed change must close its own transaction; one left open would hold the removed rooms
    // in an undecided state.
    EXPECT_FALSE(c().InTransaction());
    EXPECT_EQ(salas(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(transferencia)), QStringLiteral("9104"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flLocalizacao FROM emrEmpresa WHERE cdEmpresa = 1")), QStringLiteral("A"));
    // A database rollback does not undo a change in memory, so the context may take the new code
    // only when the database work has succeeded.
    EXPECT_EQ(ContextoGranja.flLocalizacao, QStringLiteral("A"));
    EXPECT_TRUE(logs().isEmpty());
}

// ---- hospital ----------------------------------------------------------------------------------

TEST(OpcoesHospital, MenosDeDuasFasesMostraUComoNaoUtilizo) {
    EXPECT_EQ(OpcoesHospital(1).size(), 2);
    // The second argument is the number of options on offer. With two there is no place for U,
    // which falls back to position 0; with three it has position 2.
    EXPECT_EQ(IndiceHospital(QStringLiteral("U"), 2), 0);
    EXPECT_EQ(IndiceHospital(QStringLiteral("V"), 2), 1);
    EXPECT_EQ(OpcoesHospital(2).size(), 3);
    EXPECT_EQ(IndiceHospital(QStringLiteral("U"), 3), 2);
    EXPECT_EQ(CodigoHospital(2), QStringLiteral("U"));
    EXPECT_EQ(CodigoHospital(0), QStringLiteral("N"));
}

TEST_F(ManejoGranja, HospitalComLeitoesNaoPodeDeixarDeSerUsado) {
    // Works out to -1, a negative code that stays clear of ordinary lots such as 950.
    const int lote = 5 - 6 * 1;
    rebanho.InsereLote(lote, QStringLiteral("H"));
    rebanho.InsereMovimento({.lote = lote, .fase = 4, .tipo = QStringLiteral("C"), .data = QDate(2024, 8, 1), .quantidade = 3});
    ContextoGranja.flHospital = QStringLiteral("U");
    // Position 0 means no hospital. The three animals brought in above are still there, so the
    // choice is refused, and the answer carries position 2, where the current U stands.
    TRecusaHospital r = ValidaEscolhaHospital(c(), ContextoGranja, 0, 3);
    EXPECT_EQ(r.mensagem, QStringLiteral("Você não pode alterar essa configuração porque ainda existem leitões na instalação de hospital."));
    EXPECT_EQ(r.indice, 2);
    ContextoGranja.flHospital = QStringLiteral("V");
    EXPECT_EQ(ValidaEscolhaHospital(c(), ContextoGranja, 0, 3).indice, 1);
    // one hospital for every phase stays allowed while no death or sale was written in it
    EXPECT_TRUE(ValidaEscolhaHospital(c(), ContextoGranja, 1, 3).mensagem.isEmpty());
    // Removes one of the three animals through a type O movement, which is enough to block
    // position 1 as well.
    rebanho.InsereMovimento({.lote = lote, .fase = 9, .tipo = QStringLiteral("O"), .data = QDate(2024, 8, 2), .quantidade = -1});
    r = ValidaEscolhaHospital(c(), ContextoGranja, 1, 3);
    EXPECT_EQ(r.mensagem, QStringLiteral("Você não pode alterar essa configuração porque foram registrados Morte/Venda na instalação de hospital."));
    // The context still holds V, yet the answer is 2 and not 1: this refusal points to the U
    // option rather than to the stored choice.
    EXPECT_EQ(r.indice, 2);
}

// ---- mating groups -------------------------------------------------------------------------------

TEST(DataCorridaBanda, CompletaTresDigitosComOsDeHoje) {
    // Today is given as 20980, whose first two digits complete a three-digit entry: "123" becomes
    // "20123". The text is changed in place, so the loop checks it after the call too. Two or four
    // digits are refused and stay as typed, and an empty text has a result of its own.
    const QDate hoje = DataCorridaToDate(20980);
    struct {
        const char* texto;
        TDataCorrida r;
        const char* depois;
    } casos[] = {{"", TDataCorrida::Vazia, ""},          {"12", TDataCorrida::Invalida, "12"},
                 {"1234", TDataCorrida::Invalida, "1234"}, {"123", TDataCorrida::Valida, "20123"},
                 {"20123", TDataCorrida::Valida, "20123"}};
    for (const auto& k : casos) {
        QString t = QString::fromLatin1(k.texto);
        EXPECT_EQ(ValidaDataCorrida(t, hoje), k.r) << k.texto;
        EXPECT_EQ(t, QString::fromLatin1(k.depois)) << k.texto;
    }
}

TEST_F(ManejoGranja, BandaDe14DiasEDepoisNenhumaGravaELogaOsValoresAnteriores) {
    TOpcoesManejo o = OpcoesManejoDe(ContextoGranja);
    o.nuDiasBanda = QStringLiteral("14");
    o.daBaseBanda = QDate(2024, 1, 8);
    GravaOpcoesManejo(c(), ContextoGranja, o, {}, QStringLiteral("fmrInfoGranja"), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nuDiasBanda || ' ' || daBaseBanda FROM emrEmpresa WHERE cdEmpresa = 1")),
              QStringLiteral("14 2024-01-08"));
    EXPECT_EQ(ContextoGranja.nuDiasBanda, QStringLiteral("14"));
    // Only the interval changes; o still carries the base date. The save must write NULL for the
    // date by itself when the interval is 0.
    o.nuDiasBanda = QStringLiteral("0");
    GravaOpcoesManejo(c(), ContextoGranja, o, {}, QStringLiteral("fmrInfoGranja"), QStringLiteral("0"));
    // In SQL, joining a NULL makes the whole text NULL, so the date is turned into text and
    // replaced by the word NULL first.
    EXPECT_EQ(valor(QStringLiteral("SELECT nuDiasBanda || ' ' || COALESCE(CAST(daBaseBanda AS VARCHAR(10)), 'NULL') FROM emrEmpresa WHERE cdEmpresa = 1")),
              QStringLiteral("0 NULL"));
    // Each row holds the values from before its save: 0 and NULL first, then 14 and the date. The
    // date is written month first, so 1/8/2024 is 8 January.
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("nuDiasBanda=0;daBaseBanda=NULL"),
                                   QStringLiteral("nuDiasBanda=14;daBaseBanda=Cast('1/8/2024' AS Date)")}));
    EXPECT_FALSE(ContextoGranja.daBaseBanda.isValid());
}

TEST_F(ManejoGranja, GravaAsRespostasELogaSoOQueMudou) {
    const int hospital = 5 - 6 * 1;
    rebanho.InsereLote(hospital, QStringLiteral("0"));
    // With L the females are called Leitoa, and the save is expected to carry that term into the
    // name of occurrence type 5.
    ContextoGranja.flNome1 = QStringLiteral("L");
    TOpcoesManejo o = OpcoesManejoDe(ContextoGranja);
    o.flNuMontas = 4;
    o.flHospital = QStringLiteral("U");
    o.flControleMaternidade = QStringLiteral("S");
    // The flags choose which answers are logged. flNuMontas is stored as 4 as well but has no flag
    // here, so it leaves no row in the log.
    GravaOpcoesManejo(c(), ContextoGranja, o, {.controleMaternidade = true, .hospital = true}, QStringLiteral("fmrInfoGranja"),
                      QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flNuMontas || flHospital || flControleMaternidade FROM emrEmpresa WHERE cdEmpresa = 1")),
              QStringLiteral("4US"));
    // Choosing U turns the hospital lot's status from 0 into H; going back to N further down turns
    // it into 0 again.
    EXPECT_EQ(valor(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(hospital)), QStringLiteral("H"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 5")), QStringLiteral("Cio de Leitoa"));
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("flControleMaternidade=S"), QStringLiteral("flHospital=U")}));
    EXPECT_EQ(ContextoGranja.flHospital, QStringLiteral("U"));

    o.flHospital = QStringLiteral("N");
    GravaOpcoesManejo(c(), ContextoGranja, o, {}, QStringLiteral("fmrInfoGranja"), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(hospital)), QStringLiteral("0"));
    // The second save had no flags set, so it stored N without adding to the two earlier log rows.
    EXPECT_EQ(logs().size(), 2);
}

// ---- animal identification ------------------------------------------------------------------------

TEST_F(ManejoGranja, IdentificacaoRenomeiaHospitalETermos) {
    const int hospital = 5 - 6 * 1;
    rebanho.InsereLote(hospital, QStringLiteral("H"));
    // The hospital room has the same code as the hospital lot, -1, and one identification save has
    // to rename both.
    rebanho.Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (%1, 0, 'HOSPITAL', 1, 9)").arg(hospital));
    TIdentificacaoAnimais d = IdentificacaoAnimaisDe(ContextoGranja);
    d.flId1 = QStringLiteral("M");
    d.flNome4 = QStringLiteral("E");
    d.flNome1 = QStringLiteral("L");
    d.flLoteDesmAno = 4;
    GravaIdentificacaoAnimais(c(), ContextoGranja, d);
    // The four columns are joined in the order of the SELECT, so MLE4 reads as M, L, E and four
    // digits for the year.
    EXPECT_EQ(valor(QStringLiteral("SELECT flId1 || flNome1 || flNome4 || flLoteDesmAno FROM emrEmpresa WHERE cdEmpresa = 1")),
              QStringLiteral("MLE4"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nmLote FROM emrLote WHERE cdLote = %1").arg(hospital)), QStringLiteral("Enfermaria"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nmSala FROM emrSala WHERE cdSala = %1").arg(hospital)), QStringLiteral("Enfermaria"));
    // The %p stays in the stored message as a mark to be filled in later; the choice of M shows in
    // the feminine ending.
    EXPECT_EQ(ContextoGranja.ID1.msgDuplicado, QStringLiteral("%p já cadastrada."));
    EXPECT_EQ(ContextoGranja.Nome1.plural, QStringLiteral("Leitoas"));
    EXPECT_EQ(ContextoGranja.flLoteDesmAno, 4);
}

// The last argument sets the order: A puts the year first and S the week first. The week never
// gets a leading zero, so week 5 of 2024 gives 20245.
TEST(ExemploLoteDesmame, SemanaSemZerosEAnoPelosDigitos) {
    EXPECT_EQ(ExemploLoteDesmame(5, 2024, 4, QLatin1Char('A')), QStringLiteral("20245"));
    // The third argument works as a minimum width, not an exact count. With 1 or 2 the century is
    // dropped, so 2009 gives 9 or 09, but 2024 with 1 still gives 24, as in 2412.
    EXPECT_EQ(ExemploLoteDesmame(5, 2009, 1, QLatin1Char('S')), QStringLiteral("59"));
    EXPECT_EQ(ExemploLoteDesmame(12, 2009, 2, QLatin1Char('S')), QStringLiteral("1209"));
    EXPECT_EQ(ExemploLoteDesmame(12, 2024, 1, QLatin1Char('A')), QStringLiteral("2412"));
}

}  // namespace

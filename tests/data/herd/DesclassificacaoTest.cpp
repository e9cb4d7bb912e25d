// Declassified piglets through the one movement writer, on every production system: the exit
// leaves the origin lot in its phase, the entry lands in the farm's declassified lot in phase
// 7, whatever phase would follow on the farm (a farm ending at the nursery has none, a
// segregated-weaning farm declassifies before its last phase). The lot performance of the
// origin lot then counts the piglets as gone, and nothing appears in a phase they never entered.
#include "TesteRebanhoBase.h"
#include "data/reports/mrSQLDesempenhoLote.h"

#include "core/db/TabelasTemp.h"

#include <gtest/gtest.h>

namespace {

struct CasoDesclassificacao {
    const char* nome;
    const char* sistema;  // flSPS
    bool recria, terminacao;
    int fase;             // the phase the piglets leave (0: maternity of a segregated-weaning farm)
    int quantidade;       // of 20 in the lot
    bool informaLote2;    // the caller names the declassified lot (as the form does)
};

void PrintTo(const CasoDesclassificacao& c, std::ostream* os) { *os << c.nome; }

const CasoDesclassificacao kCasos[] = {
    {"ciclo_completo_terminacao_parcial", "C", true, true, 6, 5, true},
    {"ciclo_completo_terminacao_total", "C", true, true, 6, 20, true},
    {"termina_na_creche", "C", false, false, 4, 5, true},
    {"termina_na_creche_sem_lote_informado", "C", false, false, 4, 5, false},
    {"termina_na_creche_total", "C", false, false, 4, 20, true},
    {"upl_maternidade", "D", true, true, 0, 5, true},
    {"upl_creche", "D", true, true, 4, 5, true},
    {"upl_creche_total", "D", true, true, 4, 20, true},
    {"crechario_recria", "H", true, false, 5, 5, true},
    {"unidade_terminacao", "U", true, true, 6, 5, true},
    {"terminador", "T", true, true, 6, 5, true},
};

class Desclassificacao : public TTesteRebanho, public ::testing::WithParamInterface<CasoDesclassificacao> {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        const CasoDesclassificacao& c = GetParam();
        ContextoGranja.flSPS = QString::fromLatin1(c.sistema);
        ContextoGranja.flMaternidade = QStringLiteral("S");
        ContextoGranja.flPreCreche = QStringLiteral("N");
        ContextoGranja.flCreche = QStringLiteral("S");
        ContextoGranja.flRecria = c.recria ? QStringLiteral("S") : QStringLiteral("N");
        ContextoGranja.flTerminacao = c.terminacao ? QStringLiteral("S") : QStringLiteral("N");
        r.InsereLote(10, c.fase == 0 ? QStringLiteral("2") : QString::number(c.fase));
        r.InsereLote(-2001, QStringLiteral("7"));
        compra(10, c.fase, 20);
    }

    void compra(int lote, int fase, int qt) {
        TMovimentoAnimais m;
        m.flTipo = QStringLiteral("'C'");
        m.cdLote = QString::number(lote);
        m.cdFase = QString::number(fase);
        m.qtAnimais = qt;
        m.dtMovimentacao = QDate(2025, 3, 1);
        m.dtNascimento = QDate(2025, 1, 1);
        mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }

    // What the declassification form hands the writer: related code 7, the declassified lot.
    qint64 desclassifica(const CasoDesclassificacao& c) {
        TMovimentoAnimais m;
        m.flTipo = QStringLiteral("'F'");
        m.cdLote = QStringLiteral("10");
        m.cdLote2 = c.informaLote2 ? QStringLiteral("-2001") : QString();
        m.cdFase = QString::number(c.fase);
        m.cdRelacionado = QStringLiteral("7");
        m.cdCausa = QString();
        m.qtAnimais = c.quantidade;
        m.dtMovimentacao = QDate(2025, 3, 10);
        m.dtNascimento = QDate(2025, 1, 1);
        m.Obs = QStringLiteral("desclassificados");
        return mrSQLFirebird.InsereMovimentoAnimais(q, m);
    }

    qint64 conta(const QString& sql) {
        TvdQuery s(&r.Conexao());
        s.SQL() << sql;
        s.Open();
        return s.Fields(0).AsInteger();
    }
    qint64 saldo(int lote, int fase) {
        return conta(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdLote = %1 AND cdFase = %2").arg(lote).arg(fase));
    }
    QString situacao(int lote) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = ") + QString::number(lote);
        s.Open();
        return s.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed();
    }
};

TEST_P(Desclassificacao, SaiDoLoteDeOrigemEEntraNoLoteDeDesclassificados) {
    const CasoDesclassificacao& c = GetParam();
    const qint64 chave = desclassifica(c);
    const int resta = 20 - c.quantidade;

    // the origin lot loses the piglets in its phase and gains them in no other
    EXPECT_EQ(saldo(10, c.fase), resta);
    EXPECT_EQ(conta(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdLote = 10")), resta);
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, QString::number(c.fase), QStringLiteral("10")), resta);
    // the declassified lot receives them, in phase 7 only
    EXPECT_EQ(saldo(-2001, 7), c.quantidade);
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLoteSala(q, QStringLiteral("7"), QStringLiteral("-2001")), c.quantidade);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdLote = -2001 AND cdFase <> 7")), 0);

    // the pair: the entry row points to the exit row and names the origin lot and phase
    TvdQuery e(&r.Conexao());
    e.SQL() << QStringLiteral("SELECT cdMovAnimais2, cdLote, cdLote2, cdFase, cdRelacionado, qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = ") +
                   QString::number(chave);
    e.Open();
    ASSERT_FALSE(e.IsEmpty());
    const qint64 saida = e.FieldByName(QStringLiteral("cdMovAnimais2")).AsInteger();
    EXPECT_EQ(e.FieldByName(QStringLiteral("cdLote")).AsInteger(), -2001);
    EXPECT_EQ(e.FieldByName(QStringLiteral("cdLote2")).AsInteger(), 10);
    EXPECT_EQ(e.FieldByName(QStringLiteral("cdFase")).AsInteger(), 7);
    EXPECT_EQ(e.FieldByName(QStringLiteral("cdRelacionado")).AsInteger(), c.fase);
    EXPECT_EQ(conta(QStringLiteral("SELECT cdLote2 FROM emrMovAnimais WHERE cdMovAnimais = ") + QString::number(saida)), -2001);
    EXPECT_EQ(conta(QStringLiteral("SELECT cdRelacionado FROM emrMovAnimais WHERE cdMovAnimais = ") + QString::number(saida)), 7);

    // a whole declassification closes the lot; the declassified lot keeps its own situation
    if (resta == 0) EXPECT_EQ(situacao(10), QStringLiteral("F"));
    EXPECT_EQ(situacao(-2001), QStringLiteral("7"));

    // the lot performance of the origin lot in a lot phase: the piglets left it
    if (c.fase >= 3) {
        TArgumentosDesempenhoLote a;
        a.Fases = QString::number(c.fase);
        a.Lotes = QStringLiteral("10");
        a.Situacao = QStringLiteral("T");
        a.LimpaTabela = true;
        TmrSQLDesempenhoLote::GeraDesempenhoLote(q, a);
        TvdQuery d(&r.Conexao());
        d.SQL() << QStringLiteral("SELECT Saldo, TotalEntradas, SaiTransfFase FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoLote")) +
                       QStringLiteral(" WHERE cdLote = 10");
        d.Open();
        ASSERT_FALSE(d.IsEmpty());
        EXPECT_EQ(d.FieldByName(QStringLiteral("Saldo")).AsInteger(), resta);
        EXPECT_EQ(d.FieldByName(QStringLiteral("TotalEntradas")).AsInteger(), 20);
        EXPECT_EQ(d.FieldByName(QStringLiteral("SaiTransfFase")).AsInteger(), c.quantidade);
    }
}

// An alteration of the declassification keeps the entry in the declassified lot and phase.
TEST_P(Desclassificacao, AlteracaoMantemOLoteEAFaseDeDestino) {
    const CasoDesclassificacao& c = GetParam();
    const qint64 entrada = desclassifica(c);
    const qint64 saida = conta(QStringLiteral("SELECT cdMovAnimais2 FROM emrMovAnimais WHERE cdMovAnimais = ") + QString::number(entrada));
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("'F'");
    m.cdLote = QStringLiteral("10");
    m.cdLote2 = QStringLiteral("-2001");
    m.cdFase = QString::number(c.fase);
    m.cdRelacionado = QStringLiteral("7");
    m.qtAnimais = 3;
    m.dtMovimentacao = QDate(2025, 3, 10);
    m.dtNascimento = QDate(2025, 1, 1);
    mrSQLFirebird.AtualizaMovimentoAnimais(q, QString::number(saida), m);
    EXPECT_EQ(saldo(10, c.fase), 17);
    EXPECT_EQ(saldo(-2001, 7), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdLote = 10")), 17);
}

INSTANTIATE_TEST_SUITE_P(Sistemas, Desclassificacao, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoDesclassificacao>& i) { return std::string(i.param.nome); });

}  // namespace

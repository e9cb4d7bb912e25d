// The feed change map on the herd fixture: lots with balance in the growing phases crossed with
// the farm's schedule of growing-phase rations, from today on, with the next change beside each
// row. Dates are counted from today, since the map never shows a change before it.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "data/reports/mrSQLMapaRacao.h"

#include <gtest/gtest.h>

namespace {

// Dates are kept as day offsets from today, so the expected rows below hold on whatever day the
// tests run. The defaulted equality compares every member, the doubles exactly.
struct TLinhaMapa {
    int lote;
    int dias;  // change date - today
    int racao;
    double quantidade;
    int diasProx;  // -1: no next change
    QString racaoProx;
    double qtdeProx;
    bool operator==(const TLinhaMapa&) const = default;
};

void PrintTo(const TLinhaMapa& l, std::ostream* os) {
    *os << "{lote " << l.lote << ", dia " << l.dias << ", racao " << l.racao << ", qt " << l.quantidade << ", prox " << l.diasProx << " "
        << l.racaoProx.toStdString() << " " << l.qtdeProx << "}";
}

class MapaRacao : public TTesteRelatorios {
protected:
    // The farm is chosen first, then rations, worksheet lines and lots are written. Lots 60 and 65
    // are the ones that should appear; the others each break one condition for being listed.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // Must be set before the lots are written, because lote() turns its day offsets into dates
        // with it.
        hoje = QDate::currentDate();
        // rations: 501 nursery, 502 finishing, 503 reproduction only (never in the map)
        racao(501, QStringLiteral("INICIAL"), QStringLiteral("flCreche"));
        racao(502, QStringLiteral("CRESCIMENTO"), QStringLiteral("flTerminacao"));
        racao(503, QStringLiteral("GESTACAO"), QStringLiteral("flReproducao"));
        linha(1, 501, 10, 40, 0.5);
        // Starts between the 501 and 502 lines, so it would show up as lot 65's next change at +15
        // if reproduction rations were not left out; the tests expect 502 at +35 there.
        linha(1, 503, 20, 30, 3);
        linha(1, 502, 40, 70, 2);
        linha(1, 501, 70, 100, 1);
        // A line of farm 2 only. If the map mixed farms, lot 65, 5 days old, would gain a change
        // today with 9 x 10 = 90.
        linha(2, 501, 5, 50, 9);
        // lot 60: 20 born 30 days ago and 10 born 15 days ago (mean: 25 days ago), 6 dead: 24
        lote(60, QStringLiteral("4"), {{20, -30}, {10, -15}, {-6, -30}});
        // lot 65: 10 born 5 days ago
        lote(65, QStringLiteral("5"), {{10, -5}});
        // not in the map: closed, hospital and finished lots with animals, a lot without balance, farm 2's lot
        lote(61, QStringLiteral("F"), {{10, -5}});
        lote(62, QStringLiteral("H"), {{10, -5}});
        lote(63, QStringLiteral("A"), {{10, -5}});
        // Entry and exit cancel out, 10 - 10 = 0, so the lot has movements but no balance.
        lote(64, QStringLiteral("4"), {{10, -5}, {-10, -5}});
        lote(66, QStringLiteral("4"), {{10, -5}}, 2);
    }
    // Writes the ration for farms 1 and 2 with every phase flag at 'N', then turns on the one
    // column named by fase. That name goes into the SQL as an identifier, so it must be a real
    // column of efabTipoRacao.
    void racao(int codigo, const QString& nome, const QString& fase) {
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (%1, '%2', 2)").arg(codigo).arg(nome));
        for (int empresa : {1, 2})
            r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao, flMaternidade, flPreCreche, "
                                     "flCreche, flRecria, flTerminacao, flMaternidadeTipoRacao) VALUES (%1, %2, 'A', 'N', 'N', 'N', 'N', "
                                     "'N', 'N', 'N')")
                          .arg(codigo)
                          .arg(empresa));
        // No farm in the condition: the flag is set on both farms' rows at once.
        r.Executa(QStringLiteral("UPDATE efabTipoRacao SET %1 = 'S' WHERE cdRacao = %2").arg(fase).arg(codigo));
    }
    // The counter is raised before use, so the first line gets code 901. Both %1 marks take that
    // code, which makes the Obs text unique too.
    void linha(int empresa, int racao, int inicio, int fim, double quantidade) {
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, "
                                 "Fim, Quantidade, Obs, cdRacao) VALUES (%1, %2, 1, 4, %3, %4, %5, 'OBS %1', %6)")
                      .arg(++planilha)
                      .arg(empresa)
                      .arg(inicio)
                      .arg(fim)
                      .arg(quantidade)
                      .arg(racao));
    }
    // Each pair is a signed quantity and a birth date in days from today. The sign picks the
    // movement type, "C" for entries and "O" for the rest, and all movements are dated two days
    // ago.
    void lote(int codigo, const QString& situacao, std::initializer_list<std::pair<int, int>> movimentos, int empresa = 1) {
        r.InsereLote(codigo, situacao, {}, empresa);
        for (auto [qt, nasc] : movimentos) {
            TMovimentoTeste m{codigo, 4, qt > 0 ? QStringLiteral("C") : QStringLiteral("O"), hoje.addDays(-2), qt, hoje.addDays(nasc)};
            m.empresa = empresa;
            grava(m);
        }
    }
    // Runs the map into q and copies its rows in the order they come, so the tests check sorting
    // as well as content. Empty arguments mean no filter.
    std::vector<TLinhaMapa> mapa(const QString& racao = {}, const QDate& inicio = {}, const QDate& fim = {}, int ordem = 0) {
        TmrSQLMapaRacao::GeraMapaRacao(q, racao, inicio, fim, ordem);
        std::vector<TLinhaMapa> v;
        for (q.First(); !q.Eof(); q.Next()) {
            const bool prox = !q.FieldByName(QStringLiteral("DataProx")).IsNull();
            // The int casts are needed: daysTo gives a 64-bit value, which brace initialisation
            // would refuse to narrow.
            v.push_back({Coluna(QStringLiteral("cdLote")).toInt(), int(hoje.daysTo(Coluna(QStringLiteral("DataInicio")).toDate())),
                         Coluna(QStringLiteral("cdRacao")).toInt(), Coluna(QStringLiteral("Quantidade")).toDouble(),
                         prox ? int(hoje.daysTo(Coluna(QStringLiteral("DataProx")).toDate())) : -1,
                         Coluna(QStringLiteral("RacaoProx")).toString(), Coluna(QStringLiteral("QtdeProx")).toDouble()});
            // A null name and quantity read back as an empty string and 0, the same as real empty
            // values, so the nulls are checked here before that difference is lost. EXPECT is used
            // because ASSERT cannot return from a function that yields a value.
            if (!prox) {
                EXPECT_TRUE(q.FieldByName(QStringLiteral("RacaoProx")).IsNull());
                EXPECT_TRUE(q.FieldByName(QStringLiteral("QtdeProx")).IsNull());
            }
        }
        return v;
    }

    QDate hoje;
    int planilha = 900;
};

// lot 60 (24 animals, born on average 25 days ago): day 10 was 15 days ago; 40 -> +15, 70 -> +45.
// lot 65 (10 animals, 5 days ago): 10 -> +5, 40 -> +35, 70 -> +65.
const TLinhaMapa L65a{65, 5, 501, 5, 35, QStringLiteral("CRESCIMENTO"), 20};
// Quantities are the line's amount times the balance: 2 x 24 = 48 now, then 1 x 24 = 24 at the
// next change.
const TLinhaMapa L60a{60, 15, 502, 48, 45, QStringLiteral("INICIAL"), 24};
const TLinhaMapa L65b{65, 35, 502, 20, 65, QStringLiteral("INICIAL"), 10};
// The last line of the worksheet, day 70, has nothing after it, hence -1 with an empty name and 0.
const TLinhaMapa L60b{60, 45, 501, 24, -1, {}, 0};
const TLinhaMapa L65c{65, 65, 501, 10, -1, {}, 0};

TEST_F(MapaRacao, PorDataDaTroca) { EXPECT_EQ(mapa(), (std::vector<TLinhaMapa>{L65a, L60a, L65b, L60b, L65c})); }

// Sorted by worksheet day the rows run 10, 40, 40, 70, 70, which for these two lots is the same
// list as by change date.
TEST_F(MapaRacao, PorDiaDaPlanilha) { EXPECT_EQ(mapa({}, {}, {}, 1), (std::vector<TLinhaMapa>{L65a, L60a, L65b, L60b, L65c})); }

// Lot 65 is 5 days old and lot 60 is 25, so 65 comes first; inside a lot the changes stay in date
// order.
TEST_F(MapaRacao, PorLoteDoMaisNovo) { EXPECT_EQ(mapa({}, {}, {}, 2), (std::vector<TLinhaMapa>{L65a, L65b, L65c, L60a, L60b})); }

// The filters choose which rows are shown but do not touch the next-change columns: with 502
// alone, L60a still names INICIAL as next, and with the end at +20 its next change at +45 remains.
TEST_F(MapaRacao, FiltroDeRacaoEPeriodo) {
    EXPECT_EQ(mapa(QStringLiteral("502")), (std::vector<TLinhaMapa>{L60a, L65b}));
    EXPECT_EQ(mapa({}, {}, hoje.addDays(20)), (std::vector<TLinhaMapa>{L65a, L60a}));
    // a start before today still shows nothing before today
    EXPECT_EQ(mapa({}, hoje.addDays(-100), hoje.addDays(20)), (std::vector<TLinhaMapa>{L65a, L60a}));
    EXPECT_EQ(mapa({}, hoje.addDays(40)), (std::vector<TLinhaMapa>{L60b, L65c}));
    EXPECT_ANY_THROW(mapa(QStringLiteral("502) OR (1=1")));
}

// Only entries weigh in the mean: (20 x 30 + 10 x 15) / 30 = 25 days. Counting the 6 dead as well
// would give 570 / 24 = 23.75. The map has to run first, since the query reads the temporary table
// it fills.
TEST_F(MapaRacao, DataMediaDeNascimentoPonderadaPelasEntradas) {
    mapa();
    Abre(QStringLiteral("SELECT DISTINCT cdLote, DataNasc, Saldo FROM ") + RetornaTabelaTemp(QStringLiteral("MapaRacao")) +
         QStringLiteral(" WHERE cdLote = 60"));
    // Lot 60 has more than one row in the table; DISTINCT leaving one shows that they all carry
    // the same birth date and balance.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("DataNasc")).toDate(), hoje.addDays(-25));
    EXPECT_EQ(Coluna(QStringLiteral("Saldo")).toInt(), 24);
}

// This list follows the worksheet by starting day and, unlike the map, keeps the reproduction
// ration 503. Farm 2's line at day 5 must not appear.
TEST_F(MapaRacao, RacoesDaPlanilhaDaGranja) {
    QStringList sql;
    TmrSQLMapaRacao::RetornaRacoesPlanilhaTrabalho(sql);
    Abre(sql.join(QLatin1Char('\n')));
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1:%2-%3").arg(Coluna(QStringLiteral("cdRacao")).toInt()).arg(Coluna(QStringLiteral("Inicio")).toInt())
                      .arg(Coluna(QStringLiteral("Fim")).toInt());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("501:10-40"), QStringLiteral("503:20-30"), QStringLiteral("502:40-70"),
                                   QStringLiteral("501:70-100")}));
}

}  // namespace

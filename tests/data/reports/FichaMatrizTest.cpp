// The sow card over sows written on the herd fixture: the lines of each cycle, the lifetime
// figures, the option of the two last farrowings, the two-cards-per-sheet pages, and the
// vaccination, piglet-death and vaccination-forecast lists printed with it.
#include "TesteRelatoriosBase.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLFichaMatriz.h"

#include <gtest/gtest.h>

#include <QVariantMap>
#include <set>
#include <tuple>
#include <vector>

namespace {

using TF = TmrSQLFichaMatriz;

QString n(int v) { return QString::number(v); }
QString d(const QDate& data) { return QLatin1Char('\'') + data.toString(Qt::ISODate) + QLatin1Char('\''); }

class FichaMatriz : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
    }
    int matriz(const QString& id, const QString& estado, int ciclos) {
        const int m = r.InsereMatriz(id, QDate(2023, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = %2 WHERE cdMatriz = %3").arg(estado).arg(ciclos).arg(m));
        return m;
    }
    void define(const QString& tabela, const QString& chave, int codigo, const QString& valores) {
        r.Executa(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4").arg(tabela, valores, chave).arg(codigo));
    }
    // The card lines of one sow, in the order the query gives them, by upper-case column.
    std::vector<QVariantMap> linhas(int m) {
        std::vector<QVariantMap> v;
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.FieldByName(QStringLiteral("cdMatriz")).AsInteger() != m) continue;
            QVariantMap linha;
            for (const QString& nome : q.FieldNames()) linha[nome.toUpper()] = q.FieldByName(nome).Value();
            v.push_back(linha);
        }
        return v;
    }
    static QVariant c(const QVariantMap& linha, const char* coluna) { return linha.value(QString::fromLatin1(coluna).toUpper()); }
    static QString t(const QVariantMap& linha, const char* coluna) { return c(linha, coluna).toString().trimmed(); }
    static std::set<int> ciclos(const std::vector<QVariantMap>& v) {
        std::set<int> r;
        for (const auto& l : v) r.insert(c(l, "Ciclo").toInt());
        return r;
    }
    int contaConsulta(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        return static_cast<int>(c.Fields(0).AsInteger());
    }
};

// A litter weaned in two partial weanings and a final one: three lines, the covering and
// farrowing once, on the first partial weaning's line, with the largest received, donated
// and dead counts of the three weanings.
TEST_F(FichaMatriz, DesmameEmPartesMostraCoberturaEPartoUmaVez) {
    const int m = matriz(QStringLiteral("FP"), QStringLiteral("V"), 1);
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    const int parto = r.InserePartos(m, cob, 1, QDate(2024, 6, 24), 12);
    define(QStringLiteral("emrParto"), QStringLiteral("cdParto"), parto, QStringLiteral("nuNatimorto = 1, PesoLeitegada = 18"));
    const int d1 = r.InsereDesmame(m, cob, 1, QDate(2024, 7, 8), 3, true);
    const int d2 = r.InsereDesmame(m, cob, 1, QDate(2024, 7, 12), 2, true);
    const int d3 = r.InsereDesmame(m, cob, 1, QDate(2024, 7, 15), 6);
    define(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame"), d1, QStringLiteral("nuRecebido = 1, nuDoado = 0, nuMorto = 0"));
    define(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame"), d2, QStringLiteral("nuRecebido = 0, nuDoado = 2, nuMorto = 1"));
    define(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame"), d3, QStringLiteral("nuRecebido = 2, nuDoado = 1, nuMorto = 0"));

    TF::GeraFichaMatriz(q, n(m), false, false);
    const auto v = linhas(m);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(c(v[0], "cdDesmame").toInt(), d1);
    EXPECT_EQ(c(v[1], "cdDesmame").toInt(), d2);
    EXPECT_EQ(c(v[2], "cdDesmame").toInt(), d3);
    for (const auto& l : v) {
        EXPECT_EQ(c(l, "cdCobertura").toInt(), cob);
        EXPECT_EQ(c(l, "ExisteParcial").toInt(), d1);
    }
    const auto& lider = v[0];
    EXPECT_EQ(t(lider, "lbCiclo"), QStringLiteral("1/1"));
    EXPECT_EQ(c(lider, "DataCobertura").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(c(lider, "dtInicioParto").toDate(), QDate(2024, 6, 24));
    EXPECT_EQ(c(lider, "DiasGestacaoCiclo").toInt(), 115);
    EXPECT_EQ(c(lider, "Leitoes").toInt(), 12);
    EXPECT_EQ(c(lider, "Natimortos").toInt(), 1);
    EXPECT_DOUBLE_EQ(c(lider, "PesoLeitaoNasc").toDouble(), 1.5);
    EXPECT_EQ(c(lider, "nuRecebido").toInt(), 2);
    EXPECT_EQ(c(lider, "nuDoado").toInt(), 2);
    EXPECT_EQ(c(lider, "nuMorto").toInt(), 1);
    for (const auto* l : {&v[1], &v[2]}) {
        for (const char* coluna : {"lbCiclo", "DataCobertura", "dtInicioParto", "Leitoes", "Natimortos", "PesoLeitaoNasc", "nuRecebido",
                                   "nuDoado", "nuMorto", "dtInicioPartoF", "dtCoberturaF"}) {
            SCOPED_TRACE(coluna);
            EXPECT_TRUE(c(*l, coluna).isNull());
        }
    }
    EXPECT_EQ(c(v[1], "nuDesmamado").toInt(), 2);
    EXPECT_EQ(c(v[2], "DiasLactacaoCiclo").toInt(), 21);
}

// Sow 102's nurse cycle: the received piglets as her litter, none of her own covering's values.
TEST_F(FichaMatriz, CicloDeMaeDeLeite) {
    define(QStringLiteral("emrParto"), QStringLiteral("cdParto"), r.PartoM2Ama, QStringLiteral("nuRecebido = 8, nuNatimorto = 1, PesoLeitegada = 12"));
    define(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), r.M2, QStringLiteral("nuCiclos = 1"));

    TF::GeraFichaMatriz(q, n(r.M2), false, false);
    const auto v = linhas(r.M2);
    ASSERT_EQ(v.size(), 2u);
    const auto& propria = c(v[0], "cdCobertura").toInt() == r.CobM2C1 ? v[0] : v[1];
    const auto& ama = c(v[0], "cdCobertura").toInt() == r.CobM2Ama ? v[0] : v[1];
    ASSERT_EQ(c(ama, "cdCobertura").toInt(), r.CobM2Ama);

    EXPECT_EQ(t(ama, "MaeDeLeite"), QStringLiteral("Mãe de leite"));
    EXPECT_EQ(t(ama, "MaeDeLeite2"), QStringLiteral("(leitões recebidos)"));
    EXPECT_EQ(c(ama, "Leitoes").toInt(), 8);
    for (const char* coluna : {"lbCiclo", "DataCobertura", "Natimortos", "Mumificados", "PesoLeitaoNasc", "DiasGestacaoCiclo"}) {
        SCOPED_TRACE(coluna);
        EXPECT_TRUE(c(ama, coluna).isNull());
    }
    EXPECT_TRUE(c(propria, "MaeDeLeite").isNull());
    EXPECT_EQ(c(propria, "Leitoes").toInt(), 10);
    EXPECT_EQ(t(propria, "lbCiclo"), QStringLiteral("1/1"));
    EXPECT_EQ(t(propria, "Machos"), QStringLiteral("R01"));
    EXPECT_EQ(t(propria, "FuncionarioCob"), QStringLiteral("JOAO"));
}

// The exit line of the card, from the sow's situation: sow 101 was culled and sold on 10/01/25.
TEST_F(FichaMatriz, InformacaoDeSaida) {
    struct Caso {
        const char* ajuste;
        QString esperado;
    };
    for (const Caso& caso : {Caso{"flSituacao = 'V'", QStringLiteral("VENDA - 10/01/25 -")},
                             Caso{"flSituacao = 'D'", QStringLiteral("DESCARTE - 10/01/25 -")},
                             Caso{"flSituacao = 'A', flPreDescarte = 'S'", QStringLiteral("PRÉ-DESCARTE - 10/01/25 -")},
                             Caso{"flSituacao = 'A', flPreDescarte = 'N', flEstadoReprodutivo = 'V'", QString()}}) {
        SCOPED_TRACE(caso.ajuste);
        define(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), r.M1, QLatin1String(caso.ajuste));
        TF::GeraFichaMatriz(q, n(r.M1), false, false);
        const auto v = linhas(r.M1);
        ASSERT_FALSE(v.empty());
        for (const auto& l : v) EXPECT_EQ(t(l, "InfoSaida"), caso.esperado);
        EXPECT_EQ(c(v[0], "dtVenda").toDate(), QDate(2025, 1, 10));
    }
}

// A skipped heat stands on a line of its own, its heat number as cycle, its attempt counting
// only the coverings of that cycle made before it.
TEST_F(FichaMatriz, SaltoDeCioEmLinhaPropria) {
    const int m = matriz(QStringLiteral("SC"), QStringLiteral("G"), 2);
    r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    const int salto = r.InsereOcorrencia(m, 8, QDate(2024, 3, 22));
    define(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia"), salto, QStringLiteral("CioMarra = 2, Obs = 'SEM SINAL'"));
    const int depois = r.InsereCobertura(m, 2, QDate(2024, 3, 30));

    TF::GeraFichaMatriz(q, n(m), false, false);
    const auto v = linhas(m);
    ASSERT_EQ(v.size(), 3u);
    const auto& l = v[1];  // cycle 2, before the covering of 30/03
    EXPECT_EQ(c(l, "Ciclo").toInt(), 2);
    EXPECT_EQ(c(l, "Tentativas").toInt(), 0);
    EXPECT_EQ(t(l, "lbCiclo"), QStringLiteral("2/0"));
    EXPECT_EQ(t(l, "TextoSaltaCio"), QStringLiteral("SALTA CIO em 22/03/24(SEM SINAL)"));
    EXPECT_TRUE(c(l, "DataCobertura").isNull());
    EXPECT_TRUE(c(l, "cdCobertura").isNull());
    EXPECT_EQ(t(l, "DescricaoOcorrencia"), QString());
    EXPECT_EQ(c(v[2], "cdCobertura").toInt(), depois);
    EXPECT_EQ(t(v[2], "lbCiclo"), QStringLiteral("2/1"));
    EXPECT_TRUE(c(v[2], "TextoSaltaCio").isNull());
}

// Non-productive days 20, gestation 115 and lactation 21: an interval of 156 days, and so
// 365.25 / 156 farrowings per sow and year and ten times as many weaned, whether or not the
// weaning summary table holds a row of her. A gestating sow gets her forecasts on her current
// covering's line and the farrowing-kind box on every line.
TEST_F(FichaMatriz, FigurasPorAnoEPrevisoesDaGestante) {
    auto ciclo = [&](const QString& id) {
        const int m = matriz(id, QStringLiteral("G"), 2);
        const int c1 = r.InsereCobertura(m, 1, QDate(2024, 3, 1));
        r.InserePartos(m, c1, 1, QDate(2024, 6, 24), 11);
        r.InsereDesmame(m, c1, 1, QDate(2024, 7, 15), 10);
        r.InsereCobertura(m, 2, QDate(2024, 8, 4));
        return m;
    };
    const int semResumo = ciclo(QStringLiteral("GI"));
    const int comResumo = ciclo(QStringLiteral("GJ"));
    r.Executa(QStringLiteral("INSERT INTO emrDesmameRelatorio (cdMatriz, Ciclo, dtDesm) VALUES (%1, 1, '2024-07-15')").arg(comResumo));

    TF::GeraFichaMatriz(q, QStringLiteral("%1, %2").arg(semResumo).arg(comResumo), false, false);
    const double partosAno = 365.25 / 156;
    for (const int m : {semResumo, comResumo}) {
        SCOPED_TRACE(m);
        const auto v = linhas(m);
        ASSERT_EQ(v.size(), 2u);
        const auto& l = v[0];
        EXPECT_DOUBLE_EQ(c(l, "DNP").toDouble(), 20);
        EXPECT_DOUBLE_EQ(c(l, "DiasGestacao").toDouble(), 115);
        EXPECT_DOUBLE_EQ(c(l, "DiasLactacao").toDouble(), 21);
        EXPECT_DOUBLE_EQ(c(l, "MediaDesmamados").toDouble(), 10);
        EXPECT_NEAR(c(l, "PartosFemeaAno").toDouble(), partosAno, 1e-9);
        EXPECT_NEAR(c(l, "DesmamadosFemeaAno").toDouble(), c(l, "PartosFemeaAno").toDouble() * c(l, "MediaDesmamados").toDouble(), 1e-9);
        EXPECT_NEAR(c(l, "DesmamadosFemeaAno").toDouble(), partosAno * 10, 1e-9);

        for (const auto& linha : v) EXPECT_EQ(t(linha, "lbTiposParto"), TF::TextoTiposParto());
        EXPECT_TRUE(c(v[0], "lbPrevisoes").isNull());
        EXPECT_TRUE(c(v[0], "Previsoes").isNull());
        EXPECT_EQ(t(v[1], "lbPrevisoes"), QStringLiteral("Previsões:"));
        EXPECT_EQ(t(v[1], "Previsoes"), QStringLiteral("1ª Rep.Cio - 25/08/24  2ª Rep.Cio - 15/09/24  Parto - 27/11/24"));
        EXPECT_EQ(c(v[1], "dtPrevisaoParto").toDate(), QDate(2024, 11, 27));
        EXPECT_EQ(t(v[1], "lbInformacoes"), (m == semResumo ? QStringLiteral("Matriz GI") : QStringLiteral("Matriz GJ")) +
                                                 QStringLiteral("   -   Informações do Parto"));
    }
    // the covering cycles went to CobRel with its indexes switched on again
    const QString cobRel = RetornaTabelaTemp(QStringLiteral("CobRel"));
    EXPECT_EQ(contaConsulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdMatriz = %2").arg(cobRel).arg(semResumo)), 2);
    EXPECT_EQ(contaConsulta(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = '%1' AND RDB$INDEX_INACTIVE = 1")
                                .arg(cobRel.toUpper())),
              0);

    // an empty sow has no box to tick
    define(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), semResumo, QStringLiteral("flEstadoReprodutivo = 'V'"));
    TF::GeraFichaMatriz(q, n(semResumo), false, false);
    for (const auto& l : linhas(semResumo)) {
        EXPECT_EQ(t(l, "lbTiposParto"), QString());
        EXPECT_TRUE(c(l, "lbPrevisoes").isNull());
    }
}

// The card's dates as the farm's calendar shows them: day/month/year, or on the running-day
// calendar the last three digits of the day's number (2024-03-01 is day 45352, less 25203);
// the farrowing forecast 115 days on, the fixture's gestation.
TEST_F(FichaMatriz, DatasNoCalendarioDaGranja) {
    const int m = matriz(QStringLiteral("CAL"), QStringLiteral("G"), 1);
    r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    struct Caso {
        const char* calendario;
        QString cobertura, parto, previsoes;
    };
    const QString antes = ContextoGranja.flCalendario;
    for (const Caso& caso : {Caso{"G", QStringLiteral("01/03/24"), QStringLiteral("24/06/24"),
                                  QStringLiteral("1ª Rep.Cio - 22/03/24  2ª Rep.Cio - 12/04/24  Parto - 24/06/24")},
                             Caso{"S", QStringLiteral("149"), QStringLiteral("264"), QStringLiteral("1ª Rep.Cio - 170  2ª Rep.Cio - 191  Parto - 264")}}) {
        SCOPED_TRACE(caso.calendario);
        ContextoGranja.flCalendario = QLatin1String(caso.calendario);
        TF::GeraFichaMatriz(q, n(m), false, false);
        const auto v = linhas(m);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(t(v[0], "dtCoberturaF"), caso.cobertura);
        EXPECT_EQ(t(v[0], "dtPrevisaoPartoF"), caso.parto);
        EXPECT_EQ(t(v[0], "Previsoes"), caso.previsoes);
        EXPECT_TRUE(c(v[0], "dtDesmameF").isNull());
    }
    ContextoGranja.flCalendario = antes;
}

// A sow that never farrowed nor weaned: every average is 0, never NULL nor a division error.
TEST_F(FichaMatriz, SemPartoTodasAsMediasZero) {
    const int m = matriz(QStringLiteral("NF"), QStringLiteral("G"), 1);
    r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    TF::GeraFichaMatriz(q, n(m), false, false);
    const auto v = linhas(m);
    ASSERT_EQ(v.size(), 1u);
    for (const char* coluna : {"MediaLeitoes", "MediaNatimortos", "MediaMumificados", "MediaMortosAoNascer", "MediaMortes", "MediaPesoLeitaoNasc",
                               "MediaDesmamados", "MediaPesoLeitaoDesm", "PartosFemeaAno", "DesmamadosFemeaAno"}) {
        SCOPED_TRACE(coluna);
        EXPECT_FALSE(c(v[0], coluna).isNull());
        EXPECT_EQ(c(v[0], coluna).toDouble(), 0.0);
    }
}

// "Mostrar apenas os 2 últimos partos da matriz": the current cycle and the one before, two
// before for a gestating sow. A sow without any event of a later cycle has no line when the
// card is opened directly; in the two-per-sheet form she and a gilt without events get one each.
TEST_F(FichaMatriz, ApenasOsDoisUltimosPartos) {
    const int lactante = matriz(QStringLiteral("L5"), QStringLiteral("L"), 5);
    const int gestante = matriz(QStringLiteral("G5"), QStringLiteral("G"), 5);
    for (const int m : {lactante, gestante})
        for (int ciclo = 1; ciclo <= 5; ++ciclo) r.InsereCobertura(m, ciclo, QDate(2020 + ciclo, 1, 10));
    const int semEventos = matriz(QStringLiteral("SE"), QStringLiteral("V"), 3);
    const int marra = matriz(QStringLiteral("S0"), QStringLiteral("V"), 0);
    r.InsereSala(9901, 2);
    define(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), lactante, QStringLiteral("cdSala = 9901, nuBaia = '3'"));
    const QString todas = QStringLiteral("%1,%2,%3,%4").arg(lactante).arg(gestante).arg(semEventos).arg(marra);

    TF::GeraFichaMatriz(q, todas, false, true);
    EXPECT_EQ(ciclos(linhas(lactante)), (std::set<int>{4, 5}));
    EXPECT_EQ(ciclos(linhas(gestante)), (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(linhas(semEventos).empty());
    EXPECT_EQ(linhas(marra).size(), 1u);
    EXPECT_EQ(t(linhas(lactante)[0], "Sala"), QStringLiteral("Sala/Baia: SALA 9901 - 3"));

    TF::GeraFichaMatriz(q, todas, true, true);
    EXPECT_EQ(ciclos(linhas(lactante)), (std::set<int>{4, 5}));
    EXPECT_EQ(linhas(semEventos).size(), 1u);
    ASSERT_EQ(linhas(marra).size(), 1u);
    EXPECT_EQ(c(linhas(marra)[0], "Registros").toInt(), 1);
    EXPECT_EQ(c(linhas(gestante)[0], "Registros").toInt(), 3);

    TF::GeraFichaMatriz(q, todas, false, false);
    EXPECT_EQ(ciclos(linhas(gestante)), (std::set<int>{1, 2, 3, 4, 5}));
}

// The two-cards-per-sheet form of the group: sows 1 and 2 share page 2, sow 3 has page 4,
// and a culling line comes after the line it ties with on every other key.
TEST_F(FichaMatriz, DuasFichasPorFolhaDoGrupo) {
    std::vector<int> grupo;
    for (const char* id : {"GA", "GB", "GC"}) grupo.push_back(matriz(QLatin1String(id), QStringLiteral("V"), 1));
    for (int i = 0; i < 3; ++i)
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, 1, 'G', %2)").arg(grupo[i]).arg(i + 1));
    const int cob = r.InsereCobertura(grupo[0], 1, QDate(2024, 3, 1));
    // the culling is written between two other occurrences of its date: only the card's order puts it last
    for (const int tipo : {3, 2, 4}) {
        const int o = r.InsereOcorrencia(grupo[0], tipo, QDate(2024, 4, 2));
        define(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia"), o, QStringLiteral("cdCobertura = ") + n(cob));
    }
    r.InsereCobertura(grupo[1], 1, QDate(2024, 3, 5));

    TF::GeraFichaMatriz(q, TF::SelecaoGrupo(), true, false);
    const auto a = linhas(grupo[0]);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(t(a[2], "nmTipoOcorrencia"), QStringLiteral("DESCARTE"));
    const std::set<QString> antes{t(a[0], "DescricaoOcorrencia"), t(a[1], "DescricaoOcorrencia")};
    EXPECT_EQ(antes, (std::set<QString>{QStringLiteral("ABORTO - 32 dias"), QStringLiteral("REPETIÇÃO DE CIO - 32 dias")}));
    // a covering weaned at once repeats its values on each of its lines
    for (const auto& l : a) EXPECT_EQ(t(l, "lbCiclo"), QStringLiteral("1/1"));
    EXPECT_EQ(c(a[0], "Registros").toInt(), 3);

    std::vector<int> ordem, paginas;
    for (q.First(); !q.Eof(); q.Next()) {
        const int m = static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger());
        if (ordem.empty() || ordem.back() != m) {
            ordem.push_back(m);
            paginas.push_back(static_cast<int>(q.FieldByName(QStringLiteral("Pagina")).AsInteger()));
        }
    }
    EXPECT_EQ(ordem, grupo);
    EXPECT_EQ(paginas, (std::vector<int>{2, 2, 4}));
}

// Only codes or the card's own group select reach the IN condition.
TEST_F(FichaMatriz, CodigosDasMatrizesVerificados) {
    EXPECT_EQ(TF::MatrizesSQL(QStringLiteral(" 12 , 13 ")), QStringLiteral("12,13"));
    EXPECT_EQ(TF::MatrizesSQL(TF::SelecaoGrupo().toLower()), TF::SelecaoGrupo());
    for (const QString& ruim : {QStringLiteral("1) OR (1=1"), QStringLiteral("SELECT cdMatriz FROM emrMatriz"), QString()}) {
        SCOPED_TRACE(ruim.toStdString());
        EXPECT_THROW(TF::GeraFichaMatriz(q, ruim, false, false), EvdErro);
    }
    EXPECT_THROW(TF::AbreVacinacoesMatriz(q, QStringLiteral("1; DELETE FROM emrMatriz")), EvdErro);
}

// The vaccinations of the sows with the cycle they were in, the deaths in their litters, and
// the vaccinations the work schedule foresees: plural units as each list writes them.
// The card is written in one transaction: its own, committed once, for both layouts; inside a
// caller's transaction it neither begins nor ends one, and its lines are there all the same.
TEST_F(FichaMatriz, UmaTransacaoPorFicha) {
    const int m = matriz(QStringLiteral("TR"), QStringLiteral("V"), 1);
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    r.InserePartos(m, cob, 1, QDate(2024, 6, 24), 12);
    r.InsereDesmame(m, cob, 1, QDate(2024, 7, 15), 11);
    TvdConnection& c = r.Conexao();
    int inicios = 0, confirmacoes = 0;
    const auto a = QObject::connect(&c, &TvdConnection::BeginTransComplete, [&] { ++inicios; });
    const auto b = QObject::connect(&c, &TvdConnection::CommitTransComplete, [&] { ++confirmacoes; });
    for (const bool duas : {false, true}) {
        SCOPED_TRACE(duas ? "duas por folha" : "uma por folha");
        inicios = confirmacoes = 0;
        TF::GeraFichaMatriz(q, n(m), duas, false);
        EXPECT_EQ(inicios, 1);
        EXPECT_EQ(confirmacoes, 1);
        EXPECT_FALSE(c.InTransaction());
        EXPECT_EQ(linhas(m).size(), 1u);

        inicios = confirmacoes = 0;
        TEscopoTransacao externa(c);
        const int antes = inicios;
        TF::GeraFichaMatriz(q, n(m), duas, false);
        EXPECT_EQ(inicios, antes);
        EXPECT_EQ(confirmacoes, 0);
        EXPECT_TRUE(c.InTransaction());
        EXPECT_EQ(linhas(m).size(), 1u);
        externa.Rollback();
    }
    QObject::disconnect(a);
    QObject::disconnect(b);
}

// On a database whose work tables were never made (the farm a first start creates), the first
// card makes them before its transaction: made inside it, they were refused one by one and the
// user had to ask for the card again for each of them.
TEST_F(FichaMatriz, PrimeiraFichaNumBancoSemTabelasDeTrabalho) {
    const int m = matriz(QStringLiteral("NOVA"), QStringLiteral("V"), 1);
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    r.InserePartos(m, cob, 1, QDate(2024, 6, 24), 12);
    for (const bool duas : {false, true}) {
        SCOPED_TRACE(duas ? "duas por folha" : "uma por folha");
        for (const char* t : {"FichaMatriz", "CobRel", "FichaMatrizResumo", "FichaMatrizRegistros"}) {
            try {
                ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("DROP TABLE ") + RetornaTabelaTemp(QLatin1String(t)));
            } catch (const EvdErro&) {  // not made yet
            }
        }
        SessaoTabTemp().ConfereTabelasTrabalho();
        ReiniciaTabelasTemp();
        EXPECT_NO_THROW(TF::GeraFichaMatriz(q, n(m), duas, false));
        EXPECT_FALSE(r.Conexao().InTransaction());
        EXPECT_EQ(linhas(m).size(), 1u);
    }
}

TEST_F(FichaMatriz, ListasDaFicha) {
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo) VALUES (901, 'PARVO', 'V', 'dose')"));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz = ") + n(r.M2));
    auto lanca = [&](int codigo, const QDate& data, int matriz, double quantidade) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, flTipoAnimal) "
                                 "VALUES (%1, 1, 901, %2, 'U', 'M')")
                      .arg(codigo)
                      .arg(d(data)));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancamentoVacina, cdMatriz, qtVacina) VALUES (%1, %2, %3)")
                      .arg(codigo)
                      .arg(matriz)
                      .arg(quantidade));
    };
    lanca(9001, QDate(2024, 5, 1), r.M1, -2);
    lanca(9002, QDate(2024, 2, 1), r.M2, -1);  // before her first covering

    TF::AbreVacinacoesMatriz(q, QStringLiteral("%1,%2").arg(r.M1).arg(r.M2));
    ASSERT_EQ(q.RecordCount(), 2);
    for (q.First(); !q.Eof(); q.Next()) {
        const bool m1 = q.FieldByName(QStringLiteral("cdMatriz")).AsInteger() == r.M1;
        SCOPED_TRACE(m1 ? "M1" : "M2");
        EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsFloat(), m1 ? 2.0 : 1.0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("unidade")).AsString(), m1 ? QStringLiteral("doses") : QStringLiteral("dose"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CicloCob")).IsNull(), !m1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Ciclo")).AsInteger(), m1 ? 1 : 0);
    }

    TF::RetornaMortesLeitoesMatriz(q, n(r.M1), false);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("idade")).AsInteger(), 6);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCausa")).AsString().trimmed(), QStringLiteral("ESMAGAMENTO"));
    // with the two last farrowings of a sow now in cycle 3 the death of cycle 1 is left out
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 3 WHERE cdMatriz = ") + n(r.M1));
    TF::RetornaMortesLeitoesMatriz(q, n(r.M1), true);
    EXPECT_TRUE(q.IsEmpty());

    for (const auto& [codigo, inicio, quantidade, animal] :
         {std::tuple{9001, 10, QStringLiteral("1"), QStringLiteral("G")}, std::tuple{9002, 5, QStringLiteral("2"), QStringLiteral("G1")},
          std::tuple{9003, 3, QStringLiteral("0.5"), QStringLiteral("L")}})
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, Inicio, Quantidade, flAnimal, cdVacina, Unidade) "
                                 "VALUES (%1, 1, %2, %3, '%4', 901, 'dose')")
                      .arg(codigo)
                      .arg(inicio)
                      .arg(quantidade, animal));
    TF::RetornaPrevisaoVacinasMatriz(q, QStringLiteral("'G', 'G1'"), QDate(2024, 5, 1));
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtPrevisaoVacina")).AsString().trimmed(), QStringLiteral("06/05/24"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmUnidade")).AsString(), QStringLiteral("doses"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtPrevisaoVacina")).AsString().trimmed(), QStringLiteral("11/05/24"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmUnidade")).AsString(), QStringLiteral("dose"));
    TF::RetornaPrevisaoVacinasMatriz(q, {}, QDate(2024, 5, 1));
    ASSERT_EQ(q.RecordCount(), 3);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmUnidade")).AsString(), QStringLiteral("doses"));  // half a dose is not one
    EXPECT_THROW(TF::RetornaPrevisaoVacinasMatriz(q, QStringLiteral("'G') OR ('A'='A"), QDate(2024, 5, 1)), EvdErro);
}

}  // namespace

// The performance indices: every column of the driver's result rows for every grouping it offers,
// with the options its callers pass (the dashboard's sales and replacement, the report centre's
// breeds from the list); the non-productive days by period, in total, per sow and per component.
// Each call prepares and reads in one transaction, as the report centre does.
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/CalendarDates.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLGraficosProdutividade.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

#include <QSqlQuery>
#include <QTextStream>


namespace {


// The calendar of the farm's weeks up to a year after the end, as the program keeps it from its
// start: the day table takes its week numbers from it.
void calendario(const TParametrosDespejo& p) { AtualizaTabelaDatas(*p.conexao, p.fim.addDays(365), {}); }


void esvaziaDatas(TvdConnection& c) { c.ExecutaComando(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("Datas"))); }

// A call that refuses its arguments writes its message in place of the rows.
template <class F>
void protegido(QTextStream& out, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        out << "erro: " << MensagemDaExcecao(e) << '\n';
    }
}

const TRegistraSecaoDespejo indices(QStringLiteral("IndicesDesempenho"), [](const TParametrosDespejo& p, QTextStream& out) {
    const TEmpresaDespejo empresa(p);
    calendario(p);
    TvdConnection& c = *p.conexao;
    QStringList racas;
    {
        QSqlQuery r = c.Executa(QStringLiteral("SELECT cdRaca FROM emrRaca ORDER BY cdRaca"));
        while (r.next()) racas << r.value(0).toString().trimmed();
    }
    const QString listaRacas = racas.join(QLatin1Char(','));
    struct TCaso {
        const char* nome;
        int agrupamento;
        bool vendas, racasDaLista;
    };
    // the general grouping first, on an empty day table: the driver then fills the sows' stock itself
    const TCaso casos[] = {{"geral", 0, false, false},
                           {"geral com vendas e reposição", 0, true, false},
                           {"raça", 1, false, false},
                           {"raça da lista", 1, false, true},
                           {"classe de ciclo", 2, false, false},
                           {"inseminação ou monta", 3, false, false},
                           {"semana", 10, false, false},
                           {"mês", 11, false, false},
                           {"trimestre", 12, false, false},
                           {"semestre", 13, false, false},
                           {"ano", 14, false, false},
                           {"banda", 15, false, false},
                           {"granja", 20, false, false}};
    esvaziaDatas(c);
    for (const TCaso& k : casos) {
        out << "# " << k.nome << " (" << k.agrupamento << ")\n";
        protegido(out, [&] {
            TvdQuery q(&c), aux(&c);
            TIndicesNumaTransacao transacao(c);
            TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, mrSQLFirebird.getFormatedDate(p.inicio), mrSQLFirebird.getFormatedDate(p.fim),
                                                           false);
            TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, p.inicio, p.fim, k.agrupamento, false, false, false, k.vendas,
                                                              k.racasDaLista, {}, {}, k.agrupamento == 1 ? listaRacas : QString(), {}, {},
                                                              {}, {}, {}, {});
            DespejaQueryOrdenada(q, out);
            transacao.Commit();
        });
    }
    // by batch, the day table numbered by batch again as the driver fills the stock
    out << "# banda de 21 dias (15)\n";
    protegido(out, [&] {
        const TBandasDespejo bandas;
        esvaziaDatas(c);
        TvdQuery q(&c), aux(&c);
        TIndicesNumaTransacao transacao(c);
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, mrSQLFirebird.getFormatedDate(p.inicio), mrSQLFirebird.getFormatedDate(p.fim),
                                                       false);
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, p.inicio, p.fim, 15, false, false, false, false, false, {}, {}, {}, {}, {},
                                                          {}, {}, {}, {});
        DespejaQueryOrdenada(q, out);
        transacao.Commit();
    });
    // the report centre's way: the stock of the year before the start filled by the caller first
    out << "# geral, estoque preenchido antes (central de relatórios)\n";
    protegido(out, [&] {
        esvaziaDatas(c);
        TvdQuery q(&c), aux(&c);
        mrSQLFirebird.PreencheEstoqueMatrizDia(aux, {}, p.inicio.addDays(-365), p.fim, {}, {}, {});
        TIndicesNumaTransacao transacao(c);
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, mrSQLFirebird.getFormatedDate(p.inicio), mrSQLFirebird.getFormatedDate(p.fim),
                                                       false);
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, p.inicio, p.fim, 0, false, false, false, false, false, {}, {}, {}, {}, {},
                                                          {}, {}, {}, {});
        DespejaQueryOrdenada(q, out);
        transacao.Commit();
    });
});

const TRegistraSecaoDespejo dnp(QStringLiteral("DNPPorMatriz"), [](const TParametrosDespejo& p, QTextStream& out) {
    const TEmpresaDespejo empresa(p);
    calendario(p);
    TvdConnection& c = *p.conexao;
    for (const auto& [nome, agrupamento] : {std::pair{"por mês", 0}, std::pair{"total", 1}, std::pair{"por matriz", 100},
                                            std::pair{"por componente", 4}}) {
        out << "# " << nome << '\n';
        protegido(out, [&] {
            TvdQuery q(&c), aux(&c);
            TIndicesNumaTransacao transacao(c);
            TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, mrSQLFirebird.getFormatedDate(p.inicio), mrSQLFirebird.getFormatedDate(p.fim),
                                                           false);
            TmrSQLGraficosProdutividade::RetornaGraficoDNP(q, aux, p.inicio, p.fim, 12, agrupamento, {});
            DespejaQueryOrdenada(q, out);
            transacao.Commit();
        });
    }
});

}  // namespace

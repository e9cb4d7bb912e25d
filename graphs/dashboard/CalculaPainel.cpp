/*
 * Computes the dashboard's indices by running stock and performance queries and copying named
 * columns of the resulting row into plain structs. The period and the closed-lot switch have to be
 * set before a calculation, since they are read when it runs. Both calculations work on local
 * structs and store them at the end, so an exception leaves the previous results in place.
 */
#include "graphs/dashboard/CalculaPainel.h"

#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

namespace {
// An absent row or column reads as zero, as the pages expect.
double campo(const TvdQuery& q, const char* nome) {
    if (q.IsEmpty() || q.Eof()) return 0;
    return q.FindField(QString::fromLatin1(nome)).AsFloat();
}
}  // namespace

TCalculaPainelDentro::TCalculaPainelDentro(TvdConnection& conexao)
    : m_conexao(conexao), m_query(std::make_unique<TvdQuery>(&conexao)), m_queryAux(std::make_unique<TvdQuery>(&conexao)) {}

TCalculaPainelDentro::~TCalculaPainelDentro() = default;

// Phase 3 is entry 0 and phase 6 entry 3, so the check also guards the array. A phase not yet
// calculated reads as zeros.
const TIndicesFase& TCalculaPainelDentro::Fase(int fase) const {
    if (fase < 3 || fase > 6) throw EvdErro(QStringLiteral("Fase sem índices no painel: %1").arg(fase));
    return m_fases[fase - 3];
}

void TCalculaPainelDentro::CalculaFase(int fase) {
    if (fase < 3 || fase > 6) throw EvdErro(QStringLiteral("Fase sem índices no painel: %1").arg(fase));
    TIndicesFase r;
    const QString codigo = QString::number(fase);
    // The name is recorded before the query runs, so a query that raises is listed too.
    m_consultas << QStringLiteral("RetornaTotalAnimaisFase");
    r.Estoque = mrSQLFirebird.RetornaTotalAnimaisFase(*m_queryAux, codigo, {});
    // Only the exact text N takes the movements branch; an empty or lower-case value falls to
    // closed lots. Both branches leave their row in m_query, which the reads below share.
    if (m_loteFechado == QLatin1String("N")) {
        m_consultas << QStringLiteral("GeraDesempenhoFase");
        TmrSQLDesempenhoFase::GeraDesempenhoFase(*m_query, *m_queryAux, codigo, m_inicio, m_fim, false, 0, 0, false);
    } else {
        m_consultas << QStringLiteral("GeraDesempenhoLotesFechados");
        TmrSQLDesempenhoLote::GeraDesempenhoLotesFechados(*m_query, codigo, {}, {}, m_inicio, m_fim);
    }
    r.IdadeSaida = campo(*m_query, "IdadeSaida");
    r.PesoSaida = campo(*m_query, "PesoSaida");
    r.PercMortalidade = campo(*m_query, "PercMortalidade");
    r.GPD = campo(*m_query, "GPD");
    r.ConvAlimentar = campo(*m_query, "ConvAlimentar");
    m_fases[fase - 3] = r;
}

void TCalculaPainelDentro::CalculaReproducaoMaternidade() {
    TIndicesMaternidade mat;
    m_consultas << QStringLiteral("RetornaTotalAnimaisFase");
    mat.Estoque = mrSQLFirebird.RetornaTotalAnimaisFase(*m_queryAux, QStringLiteral("2"), {});
    if (EhIntegradora(Integradoras::Pollenta)) {
        m_consultas << QStringLiteral("PreencheEstoqueMatrizDia");
        // The start moves back 365 days: a period from 2023-01-01 is filled from 2022-01-01.
        mrSQLFirebird.PreencheEstoqueMatrizDia(*m_query, {}, m_inicio.addDays(-365), m_fim, {}, {}, {});
    }
    m_consultas << QStringLiteral("PreparaTabelasIndices") << QStringLiteral("RetornaIndicesDesempenho");
    // nothing else of the dashboard reads the index tables
    TIndicesReproducao rep;
    // The lambda fills the local rep and mat while the row is at hand; if it is not called, the
    // indices stay zero but the stock read above is kept.
    TmrSQLIndicesDesempenho::LeIndicesGerais(*m_query, *m_queryAux, m_inicio, m_fim, [&](const TvdQuery& q) {
        rep.PercRepCio = campo(q, "PercRepCio");
        rep.PercAbortos = campo(q, "PercAbortos");
        rep.IDC = campo(q, "IDC");
        rep.TaxaParicao = campo(q, "TaxaParicao");
        rep.PartosFemeaAno = campo(q, "PartosFemeaAno");
        mat.MediaVivos = campo(q, "MediaVivos");
        mat.PercMortesRelDesmames = campo(q, "PercMortesRelDesmames");
        mat.PesoMedioDesmame = campo(q, "PesoMedioDesmame");
        mat.MediaDesmamados = campo(q, "MediaDesmamados");
        mat.DesmamadosFemeaAno = campo(q, "DesmamadosFemeaAno");
    });
    m_reproducao = rep;
    m_maternidade = mat;
}

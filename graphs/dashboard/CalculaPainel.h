#pragma once
// The dashboard's index calculator: runs the phase and herd index queries of data/reports for
// the dashboard period on two queries of the shared connection and keeps the results for the
// frame's life. No window: the phase pages read the results.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class TvdConnection;
class TvdQuery;

struct TIndicesReproducao {
    double PercRepCio = 0, PercAbortos = 0, IDC = 0, TaxaParicao = 0, PartosFemeaAno = 0;
};

struct TIndicesMaternidade {
    double MediaVivos = 0, PercMortesRelDesmames = 0, PesoMedioDesmame = 0, MediaDesmamados = 0, DesmamadosFemeaAno = 0;
    int Estoque = 0;
};

struct TIndicesFase {
    double IdadeSaida = 0, PesoSaida = 0, PercMortalidade = 0, GPD = 0, ConvAlimentar = 0;
    int Estoque = 0;
};

class TCalculaPainelDentro {
public:
    explicit TCalculaPainelDentro(TvdConnection& conexao);
    ~TCalculaPainelDentro();

    void SetDataInicial(const QDate& d) { m_inicio = d; }
    void SetDataFinal(const QDate& d) { m_fim = d; }
    // 'N': the grower indices from the movements of the period; otherwise from the lots that left.
    void SetLoteFechado(const QString& s) { m_loteFechado = s; }
    QDate DataInicial() const { return m_inicio; }
    QDate DataFinal() const { return m_fim; }
    QString LoteFechado() const { return m_loteFechado; }

    // Phase 3..6: its stock and indices; other phases raise.
    void CalculaFase(int fase);
    // The maternity stock and the reproduction and maternity indices of the period.
    void CalculaReproducaoMaternidade();

    const TIndicesReproducao& Reproducao() const { return m_reproducao; }
    const TIndicesMaternidade& Maternidade() const { return m_maternidade; }
    const TIndicesFase& Fase(int fase) const;

    // The queries run so far, by name, in order (the dashboard's tests read them).
    const QStringList& Consultas() const { return m_consultas; }
    TvdConnection* Conexao() const { return &m_conexao; }

private:
    TvdConnection& m_conexao;
    std::unique_ptr<TvdQuery> m_query, m_queryAux;
    QDate m_inicio, m_fim;
    QString m_loteFechado = QStringLiteral("N");
    TIndicesReproducao m_reproducao;
    TIndicesMaternidade m_maternidade;
    std::array<TIndicesFase, 4> m_fases{};
    QStringList m_consultas;
};

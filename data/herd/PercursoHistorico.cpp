/*
 * Turns an open history query into rows held in memory and finds which events lie before and after
 * a new or edited one. Rows stay in the order the query gave them, newest first, so a higher index
 * means an older event. Both public walks start from the plain neighbours and then replace the
 * previous event with an older mating when the operation calls for it. Nothing is written, and the
 * answers depend only on the rows held.
 */
#include "data/herd/PercursoHistorico.h"

#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"

namespace {
const QChar kCobertura = QLatin1Char('C');

// Only the code is tested; no dates are compared.
bool mesmoDiaDepoisDoParto(QChar flag) {
    return flag == QLatin1Char('D') || flag == QLatin1Char('O') || flag == QLatin1Char('R') || flag == QLatin1Char('S');
}
}  // namespace

THistoricoMatriz THistoricoMatriz::Le(TvdQuery& query) {
    QList<TLinhaHistorico> linhas;
    for (query.First(); !query.Eof(); query.Next()) {
        TLinhaHistorico l;
        l.data = query.FieldByName(QStringLiteral("Data")).AsDate();
        const QString flag = query.FieldByName(QStringLiteral("Flag")).AsString().trimmed();
        l.flag = flag.isEmpty() ? QChar() : flag.at(0);
        l.operacao = query.FieldByName(QStringLiteral("Operacao")).AsString().trimmed();
        const TvdField codigo = query.FieldByName(QStringLiteral("Codigo"));
        l.codigo = codigo.IsNull() ? -1 : static_cast<int>(codigo.AsInteger());
        linhas << l;
    }
    // Rewinds the query, since the loop left it at the end and the caller still holds it.
    query.First();
    return THistoricoMatriz(std::move(linhas));
}

int THistoricoMatriz::primeiraCobertura(int inicio) const {
    for (int i = qMax(inicio, 0); i < m_linhas.size(); ++i)
        if (m_linhas.at(i).flag == kCobertura) return i;
    return -1;
}

// The index counts from the oldest row, so ascending k is row n - 1 - k here. The older neighbour
// is therefore row n - k and the newer one row n - 2 - k. With n = 5 and k = 2 the event is row 2,
// its previous row 3 and its next row 1.
TOperacoesVizinhas THistoricoMatriz::vizinhos(int indiceAscendente) const {
    // VizinhosDoEvento reads the history oldest first.
    QList<TEventoHistorico> ascendente;
    ascendente.reserve(m_linhas.size());
    for (auto it = m_linhas.crbegin(); it != m_linhas.crend(); ++it) ascendente << TEventoHistorico{it->flag, it->data};
    const TVizinhosEvento v = VizinhosDoEvento(ascendente, indiceAscendente);
    TOperacoesVizinhas r{v.anterior, v.proximo, -1};
    const int n = m_linhas.size();
    // The names the history wrote (the farm's own occurrence names) over the generic ones.
    if (r.anterior.data.isValid()) {
        const TLinhaHistorico& l = m_linhas.at(n - indiceAscendente);
        if (!l.operacao.isEmpty()) r.anterior.nome = l.operacao;
        r.codigoAnterior = l.codigo;
    }
    if (r.proximo.data.isValid()) {
        const TLinhaHistorico& l = m_linhas.at(n - 2 - indiceAscendente);
        if (!l.operacao.isEmpty()) r.proximo.nome = l.operacao;
    }
    return r;
}

// Replaces only the previous event and its key; the next event found earlier stays.
void THistoricoMatriz::tomaComoAnterior(TOperacoesVizinhas& v, int indice) const {
    if (indice < 0) {
        // No mating left: nothing to measure from, so the interval checks are skipped.
        v.anterior = {};
        v.codigoAnterior = -1;
        return;
    }
    const TLinhaHistorico& l = m_linhas.at(indice);
    v.anterior = {QString(l.flag), l.operacao.isEmpty() ? RetornaNomeEvento(l.flag) : l.operacao, l.data};
    v.codigoAnterior = l.codigo;
}

TOperacoesVizinhas THistoricoMatriz::VizinhosInclusao(QChar operacao, QChar estado) const {
    // The size is one past the newest row in ascending order, so the new event is placed after all
    // the others.
    TOperacoesVizinhas v = vizinhos(m_linhas.size());
    if (m_linhas.isEmpty()) return v;
    const QChar primeira = m_linhas.first().flag;
    // When the latest event is already a mating, the plain neighbour is the right one and no walk
    // is needed.
    const bool parto = operacao == QLatin1Char('P') && primeira != kCobertura;
    const bool coberturaAposDesmame = operacao == kCobertura && estado == QLatin1Char('G') && primeira == QLatin1Char('D');
    if (parto || coberturaAposDesmame) tomaComoAnterior(v, primeiraCobertura(0));
    return v;
}

TLocalizacaoRegistro THistoricoMatriz::LocalizaRegistroHistorico(QChar operacao, int codigo) const {
    TLocalizacaoRegistro r;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaHistorico& l = m_linhas.at(i);
        if (l.flag == operacao && l.codigo == codigo) {
            r.indice = i;
            r.anteriores = i + 1 < m_linhas.size();
            return r;
        }
        // Set for each row passed, so it can be true even when the record is not found; test
        // indice first.
        r.posteriores = true;
    }
    return r;
}

TOperacoesVizinhas THistoricoMatriz::VizinhosAlteracao(QChar operacao, int codigo) const {
    const TLocalizacaoRegistro loc = LocalizaRegistroHistorico(operacao, codigo);
    if (loc.indice < 0) return {};
    TOperacoesVizinhas v = vizinhos(m_linhas.size() - 1 - loc.indice);
    // anteriores must be tested before reading row indice + 1, which otherwise may not exist. For
    // rows P, D, C with the farrowing at 0, the search starts at 1 and returns the mating at 2.
    if (operacao == QLatin1Char('P') && loc.anteriores && mesmoDiaDepoisDoParto(m_linhas.at(loc.indice + 1).flag))
        tomaComoAnterior(v, primeiraCobertura(loc.indice + 1));
    return v;
}

/*
 * Keeps an animal's event list, newest first, and finds in it the neighbours of one record,
 * against which a typed date is then judged. The list is filled from a query or from rows in
 * memory; either way the neighbours are reset, so Localiza has to run again before AvaliaData can
 * compare with them. Situations sit in a second list that shares its index with the history rows.
 * LeLimitesOcorrencia stands apart and reads a screen field's validation limits.
 */
#include "data/herd/HistoricoOcorrencia.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"

namespace {
TEventoVizinho vizinho(const TLinhaHistorico& l) {
    return {QString(l.flag), l.operacao.isEmpty() ? RetornaNomeEvento(l.flag) : l.operacao, l.data};
}
}  // namespace

void THistoricoOcorrencia::Carrega(TvdConnection& conexao, QChar flAnimal, const QString& cdAnimal, QChar operacao,
                                   const QDate& limite) {
    TvdQuery q(&conexao);
    if (flAnimal == QLatin1Char('M')) mrSQLFirebird.PreencheDadosMatriz(q, cdAnimal, limite, operacao);
    else mrSQLFirebird.RetornaHistoricoReprodutor(q, cdAnimal, limite, operacao);
    Le(q);
}

void THistoricoOcorrencia::Le(TvdQuery& query) {
    m_historico = THistoricoMatriz::Le(query);
    m_situacoes.clear();
    // Situacao is optional in the query: without the column a null QChar is still appended per
    // row, so the indexes stay aligned.
    const bool temSituacao = query.FindField(QStringLiteral("Situacao")).Existe();
    for (query.First(); !query.Eof(); query.Next()) {
        const QString s = temSituacao ? query.FieldByName(QStringLiteral("Situacao")).AsString().trimmed() : QString();
        m_situacoes << (s.isEmpty() ? QChar() : s.at(0));
    }
    query.First();
    m_anterior = m_proximo = {};
    m_situacaoAnterior = QChar();
    m_codigoAnterior = -1;
}

void THistoricoOcorrencia::Define(const QList<TLinhaHistorico>& linhas, const QList<QChar>& situacoes) {
    m_historico = THistoricoMatriz(linhas);
    // A shorter list is padded with null QChars so that each row has an entry.
    m_situacoes = situacoes;
    while (m_situacoes.size() < linhas.size()) m_situacoes << QChar();
    m_anterior = m_proximo = {};
    m_situacaoAnterior = QChar();
    m_codigoAnterior = -1;
}

void THistoricoOcorrencia::Limpa() { Define({}, {}); }

void THistoricoOcorrencia::Localiza(QChar modo, QChar flagRegistro, int codigoRegistro) {
    // Cleared first, so the early returns below leave no neighbours of an earlier record.
    m_anterior = m_proximo = {};
    m_situacaoAnterior = QChar();
    m_codigoAnterior = -1;
    const QList<TLinhaHistorico>& linhas = m_historico.Linhas();
    int anterior = -1;
    if (modo == QLatin1Char('I')) {
        anterior = linhas.isEmpty() ? -1 : 0;
    } else {
        const TLocalizacaoRegistro r = m_historico.LocalizaRegistroHistorico(flagRegistro, codigoRegistro);
        if (r.indice < 0) return;
        // A smaller index is a later event: for a record at index 2 of 5, row 1 is the next event
        // and row 3 the previous.
        if (r.indice > 0) m_proximo = vizinho(linhas.at(r.indice - 1));
        if (r.indice + 1 < linhas.size()) anterior = r.indice + 1;
    }
    if (anterior < 0) return;
    m_anterior = vizinho(linhas.at(anterior));
    m_situacaoAnterior = m_situacoes.value(anterior);
    m_codigoAnterior = linhas.at(anterior).codigo;
}

TRecusaDataOcorrencia THistoricoOcorrencia::AvaliaData(const QDate& data, QChar modo, const QString& nomeEvento,
                                                       const QDate& dtEntrada) const {
    TRecusaDataOcorrencia r;
    if (!data.isValid()) return r;
    const auto recusa = [&](const TResultadoValidacao& v, bool limpa) {
        r.recusado = true;
        r.limpaData = limpa;
        r.resultado = v;
        return r;
    };
    // Neighbours are passed one at a time because the refusals differ in whether the date is
    // emptied.
    TResultadoValidacao v = AvaliaDataEvento(data, {}, {}, nomeEvento);
    if (v.recusado) return recusa(v, false);
    // With the previous event on 1 March and entry on 10 March, 5 March would pass the previous
    // event, so it is tested against the entry.
    if (m_anterior.data.isValid() && dtEntrada.isValid() && dtEntrada > m_anterior.data && data < dtEntrada) {
        v = AvaliaDataEvento(data, {QStringLiteral("E"), Traduz(QStringLiteral("Entrada na Granja")), dtEntrada}, {}, nomeEvento);
        if (v.recusado) return recusa(v, true);
    }
    v = AvaliaDataEvento(data, m_anterior, {}, nomeEvento);
    if (v.recusado) return recusa(v, true);
    if (modo == QLatin1Char('A')) {
        v = AvaliaDataEvento(data, {}, m_proximo, nomeEvento);
        if (v.recusado) return recusa(v, false);
    }
    return r;
}

bool LeLimitesOcorrencia(TvdConnection& conexao, const QString& nmTela, int cdFase, const TLimiteLido& campo,
                         TLimitesValidacao& limites) {
    if (cdFase >= 0) return LeLimitesValidacao(conexao, nmTela, cdFase, campo, limites);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT minPermitido, maxPermitido, minAceitavel, maxAceitavel FROM emrParamValidacao")
            << QStringLiteral("WHERE nmTela=") + TextoSQL(nmTela) + QStringLiteral(" AND nmCampo=") + TextoSQL(campo.nmCampo)
            << QStringLiteral("ORDER BY cdFase, cdParamValidacao");
    q.Open();
    // On this path limites keeps its former values when no row is found.
    if (q.IsEmpty()) return false;
    q.First();
    limites = LimitesDoRegistro(q);
    return true;
}

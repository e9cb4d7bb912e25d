/*
 * Answers which GUID stands for a code in a given column. The constructor reads the farm's own
 * GUID and five lists whole; Guid finds the list for the column, loads the larger ones at their
 * first use, and for sows, boars and matings falls back to a single look-up. Hits and misses are
 * both remembered, so an object reflects the database as it was when read.
 */
#include "central/GuidsSync.h"

#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"

#include <QSqlQuery>

namespace {
const QString kOperacao = QStringLiteral("Exportação de sincronização");
}

TGuidsSync::TGuidsSync(TvdConnection& conexao, int cdEmpresa) : m_conexao(conexao), m_cdEmpresa(cdEmpresa) {
    {
        QSqlQuery q = m_conexao.Executa(QStringLiteral("SELECT GUID FROM emrEmpresa WHERE cdEmpresa = %1").arg(cdEmpresa), kOperacao);
        // A farm without a row leaves the GUID empty.
        if (q.next()) m_guidGranja = q.value(0).toString().trimmed();
        m_conexao.VerificaLeitura(q, kOperacao);
        ++m_leituras;
    }
    m_causas = {QStringLiteral("emrCausa"), QStringLiteral("cdCausa")};
    m_racas = {QStringLiteral("emrRaca"), QStringLiteral("cdRaca")};
    m_entidades = {QStringLiteral("evdEntidade"), QStringLiteral("cdEntidade")};
    // The third value limits the list to this farm's rows; the three lists above are read for all
    // farms.
    m_funcionarios = {QStringLiteral("emrFuncionario"), QStringLiteral("cdFuncionario"), true};
    m_lotes = {QStringLiteral("emrLote"), QStringLiteral("cdLote"), true};
    m_matrizes = {QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), true};
    m_reprodutores = {QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"), true};
    m_coberturas = {QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura"), true};
    for (TTabelaGuid* t : {&m_causas, &m_racas, &m_entidades, &m_funcionarios, &m_lotes}) carrega(*t);
}

void TGuidsSync::carrega(TTabelaGuid& t) {
    // Rows without a GUID are left out, so to Guid they look the same as a code that does not
    // exist.
    QString sql = QStringLiteral("SELECT %1, GUID FROM %2 WHERE GUID IS NOT NULL").arg(t.chave, t.tabela);
    if (t.daGranja) sql += QStringLiteral(" AND cdEmpresa = %1").arg(m_cdEmpresa);
    QSqlQuery q = m_conexao.Executa(sql, kOperacao);
    while (q.next()) {
        if (const auto codigo = LinhaExportacao::TextoValor(q.value(0))) t.guids.insert(*codigo, q.value(1).toString().trimmed());
    }
    m_conexao.VerificaLeitura(q, kOperacao);
    t.carregada = true;
    ++m_leituras;
}

TGuidsSync::TTabelaGuid* TGuidsSync::tabelaDaColuna(const QString& coluna) {
    // Asked for every code of every row: the catalogue's few spellings are remembered.
    if (const auto it = m_porColuna.constFind(coluna); it != m_porColuna.constEnd()) return *it;
    TTabelaGuid* t = tabelaDoNome(coluna.toUpper());
    // A column with no list is remembered too, as nullptr. The pointers lead to this object's own
    // members, so a copy of it would still point into the first one.
    m_porColuna.insert(coluna, t);
    return t;
}

TGuidsSync::TTabelaGuid* TGuidsSync::tabelaDoNome(const QString& c) {
    if (c == QLatin1String("CDCAUSA")) return &m_causas;
    if (c == QLatin1String("CDRACA")) return &m_racas;
    if (c == QLatin1String("CDENTIDADE")) return &m_entidades;
    if (c == QLatin1String("CDFUNCIONARIO")) return &m_funcionarios;
    if (c == QLatin1String("CDLOTE") || c == QLatin1String("CDLOTE2")) return &m_lotes;
    if (c == QLatin1String("CDMATRIZ")) return &m_matrizes;
    if (c == QLatin1String("CDREPRODUTOR")) return &m_reprodutores;
    if (c == QLatin1String("CDCOBERTURA")) return &m_coberturas;
    return nullptr;
}

std::optional<QString> TGuidsSync::Guid(const QString& coluna, const QString& codigo) {
    TTabelaGuid* t = tabelaDaColuna(coluna);
    if (!t) return std::nullopt;
    if (!t->carregada) carrega(*t);
    if (const auto it = t->guids.constFind(codigo); it != t->guids.constEnd()) return *it;
    // The lists of causes, breeds, entities, employees and lots are the whole answer.
    if (t == &m_causas || t == &m_racas || t == &m_entidades || t == &m_funcionarios || t == &m_lotes) return std::nullopt;
    if (t->ausentes.contains(codigo)) return std::nullopt;
    // A sow, boar or mating of another farm: looked up by its code, once.
    bool numero = false;
    // Only a code that reads as an integer reaches the statement; one such as "12A" goes straight
    // to the absent ones.
    const qint64 cd = codigo.toLongLong(&numero);
    if (numero) {
        QSqlQuery q = m_conexao.Executa(
            QStringLiteral("SELECT GUID FROM %1 WHERE %2 = %3 AND GUID IS NOT NULL").arg(t->tabela, t->chave).arg(cd), kOperacao);
        ++m_leituras;
        if (q.next()) {
            const QString guid = q.value(0).toString().trimmed();
            t->guids.insert(codigo, guid);
            return guid;
        }
        // Checked before the code is noted as absent, so that an error raised here is not
        // remembered as a missing GUID.
        m_conexao.VerificaLeitura(q, kOperacao);
    }
    t->ausentes.insert(codigo);
    return std::nullopt;
}

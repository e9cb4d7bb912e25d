#pragma once
// A work table's indexes switched off for a bulk INSERT ... SELECT and on again however the
// scope ends (an insert error included); errors of the switches themselves are ignored.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/vdCustomSQL.h"

#include <QString>
#include <QStringList>

class TIndicesDesligados {
public:
    // Inside a caller's transaction the table is in use by it: the switch would fail anyway,
    // after the cost of a second attachment, so the indexes are left as they are.
    TIndicesDesligados(TvdCustomSQL& s, TvdQuery& q, const QString& nomeLogico, QStringList colunas)
        : m_s(s), m_q(q), m_tabela(nomeLogico), m_colunas(std::move(colunas)) {
        if (q.Connection() && q.Connection()->InTransaction()) m_colunas.clear();
        for (const QString& c : m_colunas) m_s.AtivaIndice(m_q, m_tabela, false, c);
    }
    ~TIndicesDesligados() { liga(); }
    TIndicesDesligados(const TIndicesDesligados&) = delete;
    TIndicesDesligados& operator=(const TIndicesDesligados&) = delete;
    void liga() {
        for (const QString& c : m_colunas) m_s.AtivaIndice(m_q, m_tabela, true, c);
        m_colunas.clear();
    }

private:
    TvdCustomSQL& m_s;
    TvdQuery& m_q;
    QString m_tabela;
    QStringList m_colunas;
};

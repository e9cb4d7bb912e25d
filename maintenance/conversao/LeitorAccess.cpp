/*
 * Finds tables and fields by name in any letter case, and keeps what has been read. TBaseAccess
 * asks its reader for the catalogue once and for a table on its first use, then hands out its own
 * copy by reference, so changes made through it stay in the cache.
 */
#include "maintenance/conversao/LeitorAccess.h"

#include "core/util/Excecoes.h"

int TTabelaAccess::IndiceCampo(const QString& nomeCampo) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(nomeCampo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TTabelaAccess::ExigeCampo(const QString& nomeCampo) const {
    const int i = IndiceCampo(nomeCampo);
    if (i < 0) throw EvdErro(QStringLiteral("A tabela %1 não tem o campo %2.").arg(nome, nomeCampo));
    return i;
}

void TLeitorAccessMemoria::Adiciona(TTabelaAccess tabela) { m_tabelas.append(std::move(tabela)); }

QStringList TLeitorAccessMemoria::Tabelas() {
    QStringList nomes;
    for (const TTabelaAccess& t : m_tabelas) nomes << t.nome;
    return nomes;
}

TTabelaAccess TLeitorAccessMemoria::LeTabela(const QString& nome) {
    for (const TTabelaAccess& t : m_tabelas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return t;
    throw EvdErro(QStringLiteral("O arquivo Access não tem a tabela %1.").arg(nome));
}

TBaseAccess::TBaseAccess(std::unique_ptr<TLeitorAccess> leitor) : m_leitor(std::move(leitor)) {}

QStringList TBaseAccess::Tabelas() {
    if (!m_nomesLidos) {
        m_nomes = m_leitor->Tabelas();
        m_nomesLidos = true;
    }
    return m_nomes;
}

bool TBaseAccess::ExisteTabela(const QString& nome) {
    for (const QString& t : Tabelas())
        if (t.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

TTabelaAccess& TBaseAccess::Tabela(const QString& nome) {
    // "emrRacao" and "EMRRACAO" share one entry. When the read raises, nothing is stored and the
    // next call tries again. Fetch the reference again after Estado or Restaura: the map shares
    // its data with the snapshot until find detaches it.
    const QString chave = nome.toUpper();
    auto it = m_lidas.find(chave);
    if (it == m_lidas.end()) it = m_lidas.insert(chave, m_leitor->LeTabela(nome));
    return it.value();
}

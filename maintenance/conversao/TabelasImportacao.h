#pragma once
// The table lists of the conversion: which tables are copied, in which order, and which of
// them the own INSERT writer writes.
#include <QString>
#include <memory>
#include <vector>

// What copies one table; the conversion run implements it.
class TImportacao {
public:
    virtual ~TImportacao() = default;
    // Copies one table; geradorProprio: its script comes from the own INSERT writer.
    virtual void ImportaTabela(const QString& tabela, bool geradorProprio) = 0;
    // How many tables follow, told once before the first.
    virtual void InformaTotalTabelas(int total) = 0;
};

struct TTabelaImportacao {
    QString nome;
    int UsaGeradorProprio = 0;  // 1: the own INSERT writer; 0: the export writer
};

class TTabelasImportacao {
public:
    void Adiciona(const QString& nome, int usaGeradorProprio = 0);
    int Count() const { return static_cast<int>(m_itens.size()); }
    const TTabelaImportacao& Item(int i) const { return *m_itens.at(static_cast<size_t>(i)); }
    void Limpa() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TTabelaImportacao>> m_itens;
};

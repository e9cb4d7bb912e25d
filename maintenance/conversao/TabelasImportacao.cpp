/*
 * Appends a table to the conversion's list, keeping order and accepting duplicates.
 */
#include "maintenance/conversao/TabelasImportacao.h"

void TTabelasImportacao::Adiciona(const QString& nome, int usaGeradorProprio) {
    m_itens.push_back(std::make_unique<TTabelaImportacao>(TTabelaImportacao{nome, usaGeradorProprio}));
}

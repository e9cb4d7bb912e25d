#pragma once
// Whether a sow's or boar's identification is free in the current farm.
#include <QString>

class TvdConnection;

// The key of another active or culled animal (flSituacao 'A' or 'D') of the current farm
// whose Id1 equals the identification ignoring case and surrounding blanks; empty when none.
QString ChaveDaIdentificacao(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                             const QString& identificacao);

// True when the identification may be used by the record whose key is `chavePropria`
// (empty in insert mode): blank, unused, or used by this same record.
bool IdentificacaoLivre(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                        const QString& identificacao, const QString& chavePropria);

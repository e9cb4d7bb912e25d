#pragma once
// The farm's mating groups (emrGrupoCobertura) as the mating-group form saves them.
#include <QChar>
#include <QString>

class TvdConnection;

// 'I' inserts under cdGrupoCobertura (1 when not above 0), 'A' rewrites name and remark.
// Returns the code written. Run inside the saving transaction.
QString GravaGrupoCobertura(TvdConnection& conexao, QChar operacao, const QString& cdGrupo, const QString& cdEmpresa,
                            const QString& nome, const QString& obs);
// Another group of the farm has the (trimmed) name; an alteration may keep its own.
bool GrupoCoberturaDuplicado(TvdConnection& conexao, const QString& cdEmpresa, const QString& nome, QChar operacao,
                             const QString& cdGrupoAtual);
// Some mating is gathered in the group.
bool GrupoCoberturaUsado(TvdConnection& conexao, const QString& cdGrupo);

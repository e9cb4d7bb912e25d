#pragma once
// The herd lookups (sows, boars, batches, causes, rooms, vaccines, materials, rations,
// breeds, farms, business partners) as data: caption, table, key, search/text/order
// fields, pick-list columns and register form. A lookup edit applies the result;
// each routine fills only what its kind sets and keeps the rest of the preset.
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;
class TvdSearch;

struct TColunaPesquisa {
    QString campo, titulo;
    int largura = 0;
    // "field;caption;width", one line of vdGridFields.
    QString Linha() const;
};

struct TPresetPesquisa {
    QString vdSearchFormCaption;
    QString vdTableName;
    QString vdPrimaryKeyName;
    QStringList vdSearchFields, vdTextFields, vdOrderFields;
    QList<TColunaPesquisa> colunas;
    bool vdUseLikeOnSearch = true;
    QString vdFormName;
    QString vdSQL;
    QStringList vdGridFields() const;
};

// Puts the preset into the lookup edit (its table, key, field lists, caption, SQL and
// register form); the select fields and the connection stay the lookup's own.
void AplicaPresetPesquisa(TvdSearch* pesquisa, const TPresetPesquisa& p);

// Sow/boar identification columns by the farm's identifications and integrator.
void ConfiguraPesquisaAnimal(TPresetPesquisa& p, bool pesquisaId2);
void ConfiguraPesquisaMatriz(TPresetPesquisa& p, const QString& titulo, const QString& prefixo, bool pesquisaId2,
                             const QStringList& colunasExtras);
void ConfiguraPesquisaLote(TPresetPesquisa& p);
// `conexao` null: no insert-right check (the register form stays).
void ConfiguraPesquisaCausa(TPresetPesquisa& p, TvdConnection* conexao);
void ConfiguraPesquisaGrupoCobertura(TPresetPesquisa& p);
void ConfiguraPesquisaGranja(TPresetPesquisa& p);
void ConfiguraPesquisaVacina(TPresetPesquisa& p, const QString& tipo);
void ConfiguraPesquisaMaterialGranja(TPresetPesquisa& p, const QString& sufixo);
void ConfiguraPesquisaRacao(TPresetPesquisa& p, const QString& sufixo, TvdConnection* conexao);
void ConfiguraPesquisaSala(TPresetPesquisa& p, const QString& sufixo);
void ConfiguraPesquisaSalaSaldo(TPresetPesquisa& p, const QString& sufixo, bool cadastro);
// `sqlRacas`: the breed list query of the herd SQL builder.
void ConfiguraPesquisaRaca(TPresetPesquisa& p, const QString& sqlRacas);
void ConfiguraPesquisaEntidadeDocumento(TPresetPesquisa& p, const QString& tipo);

#pragma once
// The herd lookups (sows, boars, batches, causes, rooms, vaccines, materials, rations,
// breeds, farms, business partners) as data: caption, table, key, search/text/order
// fields, pick-list columns and register form. A lookup edit applies the result;
// each routine fills only what its kind sets and keeps the rest of the preset.
#include <QList>
#include <QString>
#include <QStringList>

class TvdConnection;

struct TColunaPesquisa {
    QString campo, titulo;
    int largura = 0;
    // "field;caption;width", one line of vdGridFields.
    QString Linha() const;
};

struct TConfigPesquisa {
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

// Sow/boar identification columns by the farm's identifications and integrator.
void ConfiguraPesquisaAnimal(TConfigPesquisa& p, bool pesquisaId2);
void ConfiguraPesquisaMatriz(TConfigPesquisa& p, const QString& titulo, const QString& prefixo, bool pesquisaId2,
                             const QStringList& colunasExtras);
void ConfiguraPesquisaLote(TConfigPesquisa& p);
// `conexao` null: no insert-right check (the register form stays).
void ConfiguraPesquisaCausa(TConfigPesquisa& p, TvdConnection* conexao);
void ConfiguraPesquisaGrupoCobertura(TConfigPesquisa& p);
void ConfiguraPesquisaGranja(TConfigPesquisa& p);
void ConfiguraPesquisaVacina(TConfigPesquisa& p, const QString& tipo);
void ConfiguraPesquisaMaterialGranja(TConfigPesquisa& p, const QString& sufixo);
void ConfiguraPesquisaRacao(TConfigPesquisa& p, const QString& sufixo, TvdConnection* conexao);
void ConfiguraPesquisaSala(TConfigPesquisa& p, const QString& sufixo);
void ConfiguraPesquisaSalaSaldo(TConfigPesquisa& p, const QString& sufixo, bool cadastro);
// `sqlRacas`: the breed list query of the herd SQL builder.
void ConfiguraPesquisaRaca(TConfigPesquisa& p, const QString& sqlRacas);
void ConfiguraPesquisaEntidadeDocumento(TConfigPesquisa& p, const QString& tipo);

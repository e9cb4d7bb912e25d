#pragma once
// Entities, localities and printable forms: the list queries shared by every product.
// Each SQL... function builds the statement's lines in the dialect of the connected
// database; the others run them on a connection.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class TvdConnection;

namespace ListaSQL {

// States with their country name; `pais` empty: all.
QStringList SQLUF(const QString& pais = {});
// Municipalities with their UF name and abbreviation; `uf` empty: all.
QStringList SQLMunicipios(const QString& uf = {});

struct TFiltroEntidades {
    QString municipio;   // code
    QString parteNome;   // part of the name
    QString nomeMaior;   // highest name
    QString nomeMenor;   // lowest name
    QString tipoPessoa;  // "1", "2"; empty (or "-1" for the typed list): any
};
QStringList SQLSelectAllEntidades(const TFiltroEntidades& filtro);
QStringList SQLSelectEntidadesDoTipo(const QString& tipoEntidade, const TFiltroEntidades& filtro);
QStringList SQLGetLocalidade(const QString& entidade);
// ordem: 0 by code, 1 by name, anything else unordered.
QStringList SQLSelectEntidadeLocalidade(const QString& pais, const QString& uf, const QString& municipio,
                                        const QString& tipoPessoa, const QString& situacao, int ordem);
QStringList SQLSelectMunicipiosEstado(const QString& pais, const QString& uf, int ordem);
QStringList SQLSelectUFPais(const QString& pais, int ordem);
QStringList SQLContaFormularios();
QStringList SQLSelectFormularios();  // the current farm's field layout
QStringList SQLAtualizaVisibilidadeImpressao(const QString& formulario, const QList<int>& camposImpressos);

bool AbreUF(TvdConnection& conexao, QSqlQuery& consulta, const QString& pais = {});
bool AbreMunicipios(TvdConnection& conexao, QSqlQuery& consulta, const QString& uf = {});
bool SelectAllEntidades(TvdConnection& conexao, QSqlQuery& consulta, const TFiltroEntidades& filtro);
bool SelectEntidadesDoTipo(TvdConnection& conexao, QSqlQuery& consulta, const QString& tipoEntidade,
                           const TFiltroEntidades& filtro);
// "<municipality> / <UF>", either part left out when empty; "" when the entity has none.
QString GetLocalidade(TvdConnection& conexao, const QString& entidade);
// The count of all forms of the database; `consulta` holds the current farm's layout.
int SelectFormularios(TvdConnection& conexao, QSqlQuery& consulta);
void AtualizaVisibilidadeImpressao(TvdConnection& conexao, const QString& formulario, const QList<int>& camposImpressos);

}  // namespace ListaSQL

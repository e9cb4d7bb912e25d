#pragma once
// Switching the data integration with a partner system on or off per farm: the farms listed
// in the work table "IntegracaoSistemaGranja" with their marks, the checks before storing,
// and the one statement that stores every farm's row of emrIntegracaoSistemaGranja.
#include <QDate>
#include <QString>

class TvdConnection;

struct TSistemaIntegracao {
    bool existe = false;
    int codigo = 0;
    QString nome;
    QString termoAceite;
    bool haGranjasAtivas = false;  // some farm already has this system's integration active
};
TSistemaIntegracao AbreSistemaIntegracao(TvdConnection& conexao, int sistema);

// The work table's name on this connection.
QString TabelaGranjasIntegracao();
// Rebuilds the work table: every farm, marked 'S' when its integration with an offered system
// (this one when `sistema` > 0) is active. Returns the number of farms.
int CarregaGranjasIntegracao(TvdConnection& conexao, int sistema);
void MarcaGranjaIntegracao(TvdConnection& conexao, int cdEmpresa, bool ativa);
void MarcaTodasGranjasIntegracao(TvdConnection& conexao, bool ativa);
int ContaGranjasAtivadas(TvdConnection& conexao);

// Why the marks cannot be stored yet.
enum class TRecusaIntegracao { Nenhuma, TermoObrigatorio, SemGranja };
TRecusaIntegracao ValidaTermoAceite(int granjasAtivadas, bool termoAceito);

// One MERGE for every listed farm: a farm switched on keeps the activation date it has or gets
// `hoje`, and loses its deactivation date; one switched off the other way round. New rows take
// their keys from the table's sequence, so two users storing at once cannot collide.
void GravaIntegracoes(TvdConnection& conexao, int sistema, int cdUsuario, bool termoAceito, const QDate& hoje);

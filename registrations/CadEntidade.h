#pragma once
// The entities the farm buys from and sells to (evdEntidade) as the entity form saves them,
// without a window: the write with trimmed texts, the observation kept when none is typed,
// the active/inactive mark and the records that keep an entity from being deleted.
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;

struct TEntidade {
    QString nmEntidade, nmFantasia, endereco, bairro, complemento;
    QString cdMunicipio;  // empty: none
    QString cep, caixaPostal;
    bool juridica = false;  // flTipoPessoa 2, else 1
    QString cgcCpf, inscEstadual, foneComercial, foneCelular, foneResidencial, fax, email, homePage;
    QString observacao;  // written only when not blank
    bool inativa = false;
};

// 'I' inserts under cdEntidade (always active), 'A' rewrites the row. Run it inside the
// saving transaction.
void GravaEntidade(TvdConnection& conexao, QChar operacao, const QString& cdEntidade, const TEntidade& e);
// The records that keep an entity from being deleted.
QStringList IntegridadeEntidade();

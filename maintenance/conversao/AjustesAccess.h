#pragma once
// The data fixes made on the Access working copy before anything is copied. Each fix is a Jet
// statement (its text, as Jet would run it) together with its effect, applied with Jet's
// meaning to the tables of the working copy: no Jet engine runs on this platform.
#include "maintenance/conversao/LeitorAccess.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// "and v.<campo> = <valor>" after an orphan fix's statement.
struct TCondicaoJet {
    QString campo;
    QVariant valor;
    bool Vazia() const { return campo.isEmpty(); }
};

struct TComandoJet {
    QString texto;
    bool ignoraErro = false;
    std::function<void(TBaseAccess&)> efeito;
};

// Jet's literal of a constant: NULL, a number, or a quoted text with its apostrophes doubled.
QString LiteralJet(const QVariant& valor);

// The rows whose column is not null and has no parent row (the parent column defaults to the same name).
TComandoJet ExcluiOrfaos(const QString& tabela, const QString& campo, const QString& tabelaPai,
                         const QString& campoPai = {}, const TCondicaoJet& condicao = {});
// The same rows keep, but their column becomes NULL.
TComandoJet AnulaOrfaos(const QString& tabela, const QString& campo, const QString& tabelaPai,
                        const QString& campoPai = {}, const TCondicaoJet& condicao = {});
// DELETE FROM tabela [WHERE campo = valor | WHERE campo IS NULL (valor null)].
TComandoJet ExcluiLinhas(const QString& tabela, const TCondicaoJet& condicao = {});
// UPDATE tabela SET campo = valor, ... WHERE condicao.campo = condicao.valor.
TComandoJet AtualizaLinhas(const QString& tabela, const QList<QPair<QString, QVariant>>& valores,
                           const TCondicaoJet& condicao);
// INSERT INTO tabela (campos) VALUES (valores); refused when the first field's value is there already.
TComandoJet InsereLinha(const QString& tabela, const QList<QPair<QString, QVariant>>& valores);
// ALTER TABLE tabela DROP [COLUMN] campo.
TComandoJet RemoveCampo(const QString& tabela, const QString& campo, bool palavraColumn, bool ignoraErro);

// The fixes in the order they run.
std::vector<TComandoJet> AjustesComuns();
std::vector<TComandoJet> AjustesEdicao10();
std::vector<TComandoJet> AjustesEdicao12();

// Runs the statements one by one; an error propagates unless the statement ignores it.
void ExecutaAjustes(TBaseAccess& base, const std::vector<TComandoJet>& comandos);
// As ExecutaAjustes, all or nothing: any error puts the working copy back as it was and propagates.
void ExecutaAjustesTransacao(TBaseAccess& base, const std::vector<TComandoJet>& comandos);

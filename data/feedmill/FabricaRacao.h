#pragma once
// The feed-mill module as the program plugs it in: it exists only on Firebird databases. The
// main window calls it at its creation (SQL object, messages, menu names, table names, form
// replacements), at each login (work tables, before the herd's) and at each farm load (the
// farm's feed-mill settings, before the farm's other settings). On another database kind every
// operation does nothing and the questions answer false.
#include <QString>
#include <QStringList>

class TvdQuery;

// Table names the herd, finance and export code reach the feed mill through; empty until
// ConfiguraModulo runs.
extern QString TabelaRacao, TabelaLancamentoIngrediente, TabelaLancamentoRacao, TabelaConsumoRacao, TabelaLancamentoNucleo,
    TabelaIngrediente, CampoIngrediente;
// The employee and farm tables of the feed mill's joins ("efabFuncionario", "efabEmpresa" until
// ConfiguraModulo points them at the herd's).
extern QString fabTabelaFuncionario, fabTabelaEmpresa;
// The kinds of a note's item lines: "Ingrediente", "Núcleo", "Ração", "Despesas", "Receitas".
extern const QStringList fabTextosItem;
// The feed-mill SQL object was made for this database (Firebird only).
extern bool fabSQLFirebirdCriado;

namespace MensagensFabrica {
#define MENSAGENS_TABELA "data/feedmill/MensagensFabrica.inc"
#define MENSAGENS_MODO MENSAGENS_DECLARA
#include "core/text/MensagensExpande.inc"
}  // namespace MensagensFabrica

class TfmrFabricaRacao {
public:
    // A fresh feed-mill SQL object (at the main window's creation and after a restore).
    void CriaSQLFirebird();
    // The module's messages through the translation layer.
    void CarregaMensagens();
    // The names of the feed mill's entries and report screens, the table names and the five
    // form replacements. The names stay as given on another database kind.
    void ConfiguraModulo(QString& formLancamentos, QString& formRelatorios);
    // Opening `form` by name opens `substituto` (the pairs form.custom fills); nothing while
    // the application's lists do not exist yet.
    void RegistraSubstituicaoForm(const QString& form, const QString& substituto);
    // The current farm's settings and the feed launch form's quantity decimals
    // (ConfiguracaoFabrica.DecimaisLancamentoRacao).
    void CarregaConfiguracao(TvdQuery& query);
    // The feed mill's work tables for this login.
    void CriaTabelasTemporarias(TvdQuery& query);
    bool VendeIngrediente() const;
    bool VendeRacao() const;

    static bool Firebird();
};

extern TfmrFabricaRacao fmrFabricaRacao;

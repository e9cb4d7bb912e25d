#pragma once
// The list of the records already registered ("Dados já cadastrados") that the simple entry
// forms show below their fields: a title bar, a read-only grid and a small toggle button under
// them. The form grows and shrinks with the list, and whether the list is open is remembered
// in Sistema.ini [Cadastros] DadosGrid. Both entry-form bases that show it own one of these
// and keep only the steps where they differ (what they check before closing the list, whether
// the hints are translated).
#include "core/db/vdQuery.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"

#include <QChar>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class TvdConnection;
class TvdDBGrid;

class TGradeDadosCadastrados {
public:
    // Builds the pieces hidden on `painel` (the form's main panel), above the form's button
    // `referencia` (its Confirmar); the form owns the query.
    TGradeDadosCadastrados(QWidget* form, QWidget* painel, QWidget* referencia, TvdConnection* conexao);
    ~TGradeDadosCadastrados();
    TGradeDadosCadastrados(const TGradeDadosCadastrados&) = delete;
    TGradeDadosCadastrados& operator=(const TGradeDadosCadastrados&) = delete;

    TvdPanel* pnTitulo = nullptr;
    QLabel* lbTitulo = nullptr;
    TvdPanel* pnDados = nullptr;
    TvdDBGrid* gridDados = nullptr;
    TvdBitBtn* btDados = nullptr;
    TvdQuery qyDados;

    static constexpr int AlturaTitulo = 22;
    static constexpr int AlturaDados = 170;
    // What the form gains when the list opens.
    static constexpr int AlturaGrade() { return AlturaTitulo + 2 + AlturaDados + 2; }

    bool Visivel() const;
    // At creation: the toggle's pictures, not transparent, and the pieces placed.
    void PreparaBotao();
    // The toggle at the bottom centre of the panel, the grid and its title above the buttons.
    void Posiciona();
    void AplicaCores();

    // At showing, after the form was centred: in mode E the list stays out of sight with no
    // toggle; the first time on an installation (no [Cadastros] section) the list opens with
    // no toggle; else the list ends up open exactly when DadosGrid is "S". `alterna` is the
    // form's toggle, run once.
    void AoMostrar(QChar operacao, int alturaTotal, const std::function<void()>& alterna);
    // The form centred over the main form (a little above the middle).
    void Centraliza(int alturaTotal) const;

    // The closing half of a toggle: the panels hidden, the query left with an empty result of
    // the table (closed when no table is known), the "open" pictures and hint, the form shorter.
    void Fecha(const QString& tabela, const QString& campoChave, const QString& dica);
    // The opening half: `abre` fills the query, "close" pictures and hint, the form taller,
    // the panels shown.
    void Abre(const std::function<void()>& abre, const QString& dica);
    // After either half: placement, repaint and the focus on the name control when enabled.
    void Conclui(QWidget* controleNome);

    // The plain list: the key AS Codigo and the name AS Nome, ordered by the name.
    void AbrePadrao(const QString& tabela, const QString& campoChave, const QString& campoNome);
    // After a confirm that leaves the form open (mode I): an open list shows the new record.
    void ReabreSeAberta(QChar operacao, const std::function<void()>& abre);
    // At closing: the state remembered, except in mode E (the list was never shown).
    void GravaEstado(QChar operacao) const;

private:
    QWidget* m_form;
    QWidget* m_painel;
    QWidget* m_referencia;
};

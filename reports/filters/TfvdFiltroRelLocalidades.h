#pragma once
// The listings of the locality registrations (countries, states, municipalities) and of the
// customers and suppliers, each with its ordering and the locality lookups that narrow it.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdSearch;
class TvdLabel;
class TvdRadioGroup;

class TfvdFiltroRelPais : public TfvdFormFiltroRelOrdenarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelPais(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    void ExecutaRelatorio() override;
};

class TfvdFiltroRelEstado : public TfvdFormFiltroRelOrdenarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelEstado(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdSearch* sePaisEst = nullptr;
    void ExecutaRelatorio() override;
};

class TfvdFiltroRelMunicipio : public TfvdFormFiltroRelOrdenarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelMunicipio(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdSearch* seUF = nullptr;
    TvdSearch* sePais = nullptr;
    void ExecutaRelatorio() override;
};

class TfvdFiltroRelEntidade : public TfvdFormFiltroRelOrdenarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelEntidade(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    TvdRadioGroup* rgPessoa = nullptr;
    TvdSearch* sePaisEnt = nullptr;
    TvdSearch* seUFEnt = nullptr;
    TvdSearch* seMunicipio = nullptr;
    // The entities of the chosen country, state, person type and municipality, in the chosen order.
    virtual QStringList CarregaEntidades();
    void ExecutaRelatorio() override;
};

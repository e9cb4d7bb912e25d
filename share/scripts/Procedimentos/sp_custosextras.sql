/* Extra ingredient costs per kilogram of a farm at a date, one column per cost method. The extras are the
   feed mill's expense lines (accounts of group 31, kind 'S') of the notes on which the farm bought ingredients;
   spread over the kilograms of ingredients bought on those purchases, they give what each kilogram of ration
   made of them carries on top of its ingredients' own cost. XMESES and MEDIAPONDERADA: the purchases of the
   farm's months of extra costs up to the date (6 when not set); ULTIMACOMPRA: the latest note with ingredient
   purchases up to the date; DATABASE: the purchases from the farm's base date of cost (the months when it has
   none). 0 where no ingredient was bought. The product selectors are not read: the extras are the farm's. */
CREATE OR ALTER PROCEDURE SP_CUSTOSEXTRAS (CDEMPRESA INTEGER, DATA DATE, PRODUTO1 VARCHAR(20), NADA VARCHAR(20),
  PRODUTO2 VARCHAR(20))
RETURNS (S_VLEXTRADATABASE DOUBLE PRECISION, S_VLEXTRAMEDIAPONDERADA DOUBLE PRECISION,
  S_VLEXTRAULTIMACOMPRA DOUBLE PRECISION, S_VLEXTRAXMESES DOUBLE PRECISION)
AS
DECLARE VARIABLE MESES INTEGER;
DECLARE VARIABLE DTBASE DATE;
DECLARE VARIABLE DE DATE;
DECLARE VARIABLE KG DOUBLE PRECISION;
DECLARE VARIABLE VALOR DOUBLE PRECISION;
DECLARE VARIABLE NOTA INTEGER;
BEGIN
  S_VLEXTRADATABASE = 0;
  S_VLEXTRAMEDIAPONDERADA = 0;
  S_VLEXTRAULTIMACOMPRA = 0;
  S_VLEXTRAXMESES = 0;
  DATA = COALESCE(DATA, CURRENT_DATE);
  SELECT MESESEXTRAS, DTBASE FROM SP_MESESCUSTO(:CDEMPRESA) INTO :MESES, :DTBASE;
  IF (MESES <= 0) THEN MESES = 6;

  -- over the months: the day after the same day MESES months before, up to the date
  DE = DATEADD(-:MESES MONTH TO :DATA) + 1;
  SELECT COALESCE(SUM(ABS(LI.qtIngrediente)), 0) FROM efabLancamentoIngrediente LI
  WHERE LI.cdEmpresa = :CDEMPRESA AND LI.flTipoLancamento = 'C' AND LI.dtLancamento BETWEEN :DE AND :DATA
  INTO :KG;
  SELECT COALESCE(SUM(CN.vlContaNota), 0) FROM evdContaNota CN
  INNER JOIN evdConta C ON C.cdConta = CN.cdConta
  WHERE C.cdGrupoConta = 31 AND C.flOperacao = 'S'
    AND CN.cdNota IN (SELECT LI.cdNota FROM efabLancamentoIngrediente LI
                      WHERE LI.cdEmpresa = :CDEMPRESA AND LI.flTipoLancamento = 'C' AND LI.cdNota IS NOT NULL
                        AND LI.dtLancamento BETWEEN :DE AND :DATA)
  INTO :VALOR;
  IF (KG > 0) THEN S_VLEXTRAXMESES = VALOR / KG;
  S_VLEXTRAMEDIAPONDERADA = S_VLEXTRAXMESES;
  S_VLEXTRADATABASE = S_VLEXTRAXMESES;

  -- from the base date of cost
  IF (DTBASE IS NOT NULL AND DTBASE <= DATA) THEN
  BEGIN
    SELECT COALESCE(SUM(ABS(LI.qtIngrediente)), 0) FROM efabLancamentoIngrediente LI
    WHERE LI.cdEmpresa = :CDEMPRESA AND LI.flTipoLancamento = 'C' AND LI.dtLancamento BETWEEN :DTBASE AND :DATA
    INTO :KG;
    SELECT COALESCE(SUM(CN.vlContaNota), 0) FROM evdContaNota CN
    INNER JOIN evdConta C ON C.cdConta = CN.cdConta
    WHERE C.cdGrupoConta = 31 AND C.flOperacao = 'S'
      AND CN.cdNota IN (SELECT LI.cdNota FROM efabLancamentoIngrediente LI
                        WHERE LI.cdEmpresa = :CDEMPRESA AND LI.flTipoLancamento = 'C' AND LI.cdNota IS NOT NULL
                          AND LI.dtLancamento BETWEEN :DTBASE AND :DATA)
    INTO :VALOR;
    S_VLEXTRADATABASE = IIF(KG > 0, VALOR / KG, 0);
  END

  -- the latest note with ingredient purchases
  NOTA = NULL;
  SELECT FIRST 1 LI.cdNota FROM efabLancamentoIngrediente LI
  WHERE LI.cdEmpresa = :CDEMPRESA AND LI.flTipoLancamento = 'C' AND LI.cdNota IS NOT NULL AND LI.dtLancamento <= :DATA
  ORDER BY LI.dtLancamento DESC, LI.cdNota DESC
  INTO :NOTA;
  IF (NOTA IS NOT NULL) THEN
  BEGIN
    SELECT COALESCE(SUM(ABS(LI.qtIngrediente)), 0) FROM efabLancamentoIngrediente LI
    WHERE LI.cdEmpresa = :CDEMPRESA AND LI.flTipoLancamento = 'C' AND LI.cdNota = :NOTA
    INTO :KG;
    SELECT COALESCE(SUM(CN.vlContaNota), 0) FROM evdContaNota CN
    INNER JOIN evdConta C ON C.cdConta = CN.cdConta
    WHERE C.cdGrupoConta = 31 AND C.flOperacao = 'S' AND CN.cdNota = :NOTA
    INTO :VALOR;
    S_VLEXTRAULTIMACOMPRA = IIF(KG > 0, VALOR / KG, 0);
  END
  SUSPEND;
END

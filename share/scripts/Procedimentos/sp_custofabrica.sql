/* Stock of a feed-mill product of a farm at a date and its unit cost at that date. The stock is
   the sum of every entry up to the date, each carrying its sign (the opening stock "S" as typed,
   purchases, productions and adjustment gains positive; sales, consumptions, deductions and
   adjustment losses negative). The weighted average is over the valued entries that bring the
   product in over the farm's cost months: purchases "C" (and, for a nucleus or a ration, the
   productions "P" that carry a value); an entry without a value, an adjustment or a sale never
   enters it. The last purchase is the unit price of the latest such valued entry. */
CREATE OR ALTER PROCEDURE SP_CUSTOINGREDIENTE (CDINGREDIENTE INTEGER, CDEMPRESA INTEGER, DATA DATE)
RETURNS (S_CDINGREDIENTE INTEGER, S_QTESTOQUEATUAL DOUBLE PRECISION, S_VLMEDIAPONDERADA DOUBLE PRECISION,
  S_VLULTIMACOMPRA DOUBLE PRECISION)
AS
DECLARE VARIABLE MESES INTEGER;
DECLARE VARIABLE QT DOUBLE PRECISION;
DECLARE VARIABLE VL DOUBLE PRECISION;
BEGIN
  S_CDINGREDIENTE = CDINGREDIENTE;
  SELECT MESES FROM SP_MESESCUSTO(:CDEMPRESA) INTO :MESES;
  SELECT COALESCE(SUM(qtIngrediente), 0) FROM efabLancamentoIngrediente
  WHERE cdIngrediente = :CDINGREDIENTE AND cdEmpresa = :CDEMPRESA AND dtLancamento <= :DATA
  INTO :S_QTESTOQUEATUAL;
  SELECT SUM(qtIngrediente), SUM(COALESCE(vlTotal, qtIngrediente * vlUnitario)) FROM efabLancamentoIngrediente
  WHERE cdIngrediente = :CDINGREDIENTE AND cdEmpresa = :CDEMPRESA AND flTipoLancamento = 'C'
    AND qtIngrediente > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL
    AND dtLancamento <= :DATA AND dtLancamento > DATEADD(-:MESES MONTH TO :DATA)
  INTO :QT, :VL;
  S_VLMEDIAPONDERADA = IIF(COALESCE(QT, 0) = 0, 0, VL / QT);
  S_VLULTIMACOMPRA = 0;
  SELECT FIRST 1 COALESCE(vlUnitario, vlTotal / qtIngrediente) FROM efabLancamentoIngrediente
  WHERE cdIngrediente = :CDINGREDIENTE AND cdEmpresa = :CDEMPRESA AND flTipoLancamento = 'C'
    AND qtIngrediente > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL AND dtLancamento <= :DATA
  ORDER BY dtLancamento DESC, cdLancamentoIngrediente DESC INTO :S_VLULTIMACOMPRA;
  S_VLULTIMACOMPRA = COALESCE(S_VLULTIMACOMPRA, 0);
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE SP_CUSTONUCLEO (CDNUCLEO INTEGER, CDEMPRESA INTEGER, DATA DATE)
RETURNS (S_CDNUCLEO INTEGER, S_QTESTOQUEATUAL DOUBLE PRECISION, S_VLMEDIAPONDERADA DOUBLE PRECISION,
  S_VLULTIMACOMPRA DOUBLE PRECISION)
AS
DECLARE VARIABLE MESES INTEGER;
DECLARE VARIABLE QT DOUBLE PRECISION;
DECLARE VARIABLE VL DOUBLE PRECISION;
BEGIN
  S_CDNUCLEO = CDNUCLEO;
  SELECT MESES FROM SP_MESESCUSTO(:CDEMPRESA) INTO :MESES;
  SELECT COALESCE(SUM(qtNucleo), 0) FROM efabLancamentoNucleo
  WHERE cdNucleo = :CDNUCLEO AND cdEmpresa = :CDEMPRESA AND dtLancamento <= :DATA
  INTO :S_QTESTOQUEATUAL;
  SELECT SUM(qtNucleo), SUM(COALESCE(vlTotal, qtNucleo * vlUnitario)) FROM efabLancamentoNucleo
  WHERE cdNucleo = :CDNUCLEO AND cdEmpresa = :CDEMPRESA AND flTipoLancamento IN ('C', 'P')
    AND qtNucleo > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL
    AND dtLancamento <= :DATA AND dtLancamento > DATEADD(-:MESES MONTH TO :DATA)
  INTO :QT, :VL;
  S_VLMEDIAPONDERADA = IIF(COALESCE(QT, 0) = 0, 0, VL / QT);
  S_VLULTIMACOMPRA = 0;
  SELECT FIRST 1 COALESCE(vlUnitario, vlTotal / qtNucleo) FROM efabLancamentoNucleo
  WHERE cdNucleo = :CDNUCLEO AND cdEmpresa = :CDEMPRESA AND flTipoLancamento IN ('C', 'P')
    AND qtNucleo > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL AND dtLancamento <= :DATA
  ORDER BY dtLancamento DESC, cdLancamentoNucleo DESC INTO :S_VLULTIMACOMPRA;
  S_VLULTIMACOMPRA = COALESCE(S_VLULTIMACOMPRA, 0);
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE SP_CUSTORACAO (CDRACAO INTEGER, CDEMPRESA INTEGER, DATA DATE)
RETURNS (S_CDRACAO INTEGER, S_QTESTOQUEATUAL DOUBLE PRECISION, S_VLMEDIAPONDERADA DOUBLE PRECISION,
  S_VLULTIMACOMPRA DOUBLE PRECISION)
AS
DECLARE VARIABLE MESES INTEGER;
DECLARE VARIABLE QT DOUBLE PRECISION;
DECLARE VARIABLE VL DOUBLE PRECISION;
BEGIN
  S_CDRACAO = CDRACAO;
  SELECT MESES FROM SP_MESESCUSTO(:CDEMPRESA) INTO :MESES;
  SELECT COALESCE(SUM(qtRacao), 0) FROM efabLancamentoRacao
  WHERE cdRacao = :CDRACAO AND cdEmpresa = :CDEMPRESA AND dtLancamento <= :DATA
  INTO :S_QTESTOQUEATUAL;
  SELECT SUM(qtRacao), SUM(COALESCE(vlTotal, qtRacao * vlUnitario)) FROM efabLancamentoRacao
  WHERE cdRacao = :CDRACAO AND cdEmpresa = :CDEMPRESA AND flTipoLancamento IN ('C', 'P')
    AND qtRacao > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL
    AND dtLancamento <= :DATA AND dtLancamento > DATEADD(-:MESES MONTH TO :DATA)
  INTO :QT, :VL;
  S_VLMEDIAPONDERADA = IIF(COALESCE(QT, 0) = 0, 0, VL / QT);
  S_VLULTIMACOMPRA = 0;
  SELECT FIRST 1 COALESCE(vlUnitario, vlTotal / qtRacao) FROM efabLancamentoRacao
  WHERE cdRacao = :CDRACAO AND cdEmpresa = :CDEMPRESA AND flTipoLancamento IN ('C', 'P')
    AND qtRacao > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL AND dtLancamento <= :DATA
  ORDER BY dtLancamento DESC, cdLancamentoRacao DESC INTO :S_VLULTIMACOMPRA;
  S_VLULTIMACOMPRA = COALESCE(S_VLULTIMACOMPRA, 0);
  SUSPEND;
END^
